/*
 * Shows the error held in Module1's variables in a dialog with two tabs: the message for the user
 * above the OK button, and the type, number, source and description in read-only boxes. Form_Load
 * copies those variables into the boxes once, from the constructor, so they must be set before the
 * dialog is created; it also logs the error, so each dialog built writes one event log entry.
 */
#include "core/dlgError.h"

#include "core/Module1.h"
#include "platform/Named.h"
#include "platform/EventLog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

dlgError::dlgError(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Error"));
    setObjectName(QStringLiteral("dlgError"));

    SSIndexTab1 = named(new QTabWidget(this), "SSIndexTab1");

    // The page has no parent here; addTab reparents it to the tab widget, which then owns and
    // deletes it.
    auto textPage = new QWidget;
    Frame2 = named(new QGroupBox(QStringLiteral("Error Text"), textPage), "Frame2");
    txtErrorText = named(new QPlainTextEdit(Frame2), "txtErrorText");
    txtErrorText->setReadOnly(true);
    (new QVBoxLayout(Frame2))->addWidget(txtErrorText);
    cmdOk = named(new QPushButton(QStringLiteral("&OK"), textPage), "cmdOk");
    cmdOk->setDefault(true);
    auto textLayout = new QVBoxLayout(textPage);
    textLayout->addWidget(Frame2);
    textLayout->addWidget(cmdOk, 0, Qt::AlignRight);
    SSIndexTab1->addTab(textPage, QStringLiteral("Error Text"));

    auto detailPage = new QWidget;
    Frame1 = named(new QGroupBox(detailPage), "Frame1");
    txtErrorType = named(new QLineEdit(Frame1), "txtErrorType");
    txtErrorNumber = named(new QLineEdit(Frame1), "txtErrorNumber");
    txtErrorSource = named(new QLineEdit(Frame1), "txtErrorSource");
    txtErrorDescription = named(new QPlainTextEdit(Frame1), "txtErrorDescription");
    // The description box shows its scroll bar even when the text fits.
    txtErrorDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QLineEdit* box : {txtErrorType, txtErrorNumber, txtErrorSource})
        box->setReadOnly(true);
    txtErrorDescription->setReadOnly(true);
    auto details = new QVBoxLayout(Frame1);
    // The labels are made without a parent; adding them to Frame1's layout makes them children of
    // Frame1.
    details->addWidget(new QLabel(QStringLiteral("Error Type:")));
    details->addWidget(txtErrorType);
    details->addWidget(new QLabel(QStringLiteral("Error Number:")));
    details->addWidget(txtErrorNumber);
    details->addWidget(new QLabel(QStringLiteral("Error Source:")));
    details->addWidget(txtErrorSource);
    details->addWidget(new QLabel(QStringLiteral("Error Description")));
    details->addWidget(txtErrorDescription);
    (new QVBoxLayout(detailPage))->addWidget(Frame1);
    SSIndexTab1->addTab(detailPage, QStringLiteral("Error Details"));

    (new QVBoxLayout(this))->addWidget(SSIndexTab1);
    resize(460, 340);

    // OK accepts; Esc and the frame's close button reject the dialog, which ends it the same way
    // for a caller that ignores the result.
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    // Runs last because it fills the boxes made above.
    Form_Load();
}

void dlgError::Form_Load()
{
    txtErrorText->setPlainText(ErrMessage);
    txtErrorType->setText(ErrType);
    txtErrorNumber->setText(QString::number(ErrNumber));
    txtErrorSource->setText(ErrSource);
    txtErrorDescription->setPlainText(ErrDescription);
    // Logging happens on construction, not on show, so an entry is written even if the dialog is
    // never shown.
    WriteErrorLogEntry();
}

// Joins the fields with ", " after a fixed prefix and puts a carriage return before the
// description: type "Run", number 5, source "frmX", description "Bad" give "Norvel_1: Run, 5,
// frmX, " then CR then "Bad".
void WriteErrorLogEntry()
{
    // The user's message is not logged, only the error itself.
    AppEventLog().Write(EventLog::EntryType::Error,
                        QStringLiteral("Norvel_1: ") + ErrType + QStringLiteral(", ")
                            + QString::number(ErrNumber) + QStringLiteral(", ") + ErrSource
                            + QStringLiteral(", ") + QChar(13) + ErrDescription);
}
