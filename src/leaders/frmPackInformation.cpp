#include "leaders/frmPackInformation.h"

#include "core/Module1.h"
#include "platform/Named.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace RecordFields;

namespace {

const QString kPackNumber = QStringLiteral("Pack Number"); // the field name holds a blank
const QString kName = QStringLiteral("Name");

} // namespace

frmPackInformation::frmPackInformation(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPackInformation"));
    setWindowTitle(QStringLiteral("Pack Information"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();
    Nav.SetButtons({nullptr, nullptr, nullptr, nullptr, nullptr, cmdSave, nullptr, nullptr});
    keys_ = new DialogKeys(this, cmdSave, cmdCancel);

    // Either box's change marks unsaved changes.
    for (QLineEdit* e : {txtPackNum, txtPackName})
        connect(e, &QLineEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmPackInformation::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPackInformation::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPackInformation::cmdExit_Click);

    Form_Load();
}

frmPackInformation::~frmPackInformation() = default;

void frmPackInformation::buildUi()
{
    frmePackInfo = named(new QGroupBox(this), "frmePackInfo");
    lblPackNum = named(new QLabel(QStringLiteral("Pack:"), frmePackInfo), "lblPackNum");
    // Both boxes hold their texts to their lengths as every record window
    // does: counted in characters and cut only between whole characters.
    txtPackNum = RecordControls::TextBox(frmePackInfo, "txtPackNum", 5);
    lblPackName = named(new QLabel(QStringLiteral("Charter Organization:"), frmePackInfo), "lblPackName");
    txtPackName = RecordControls::TextBox(frmePackInfo, "txtPackName", 50);
    lblPackNum->setBuddy(txtPackNum);
    lblPackName->setBuddy(txtPackName);
    {
        auto* g = new QGridLayout(frmePackInfo);
        g->addWidget(lblPackNum, 0, 0);
        g->addWidget(txtPackNum, 0, 1);
        g->addWidget(lblPackName, 1, 0);
        g->addWidget(txtPackName, 1, 1, 1, 2);
        g->setColumnStretch(2, 1);
        // Wide enough for the name of a typical chartered organization.
        RecordControls::WideEnoughFor(txtPackName, QStringLiteral("First United Methodist Church of North Olmsted"));
    }

    cmdSave = RecordControls::Button(this, "cmdSave", QStringLiteral("&Save"));
    cmdCancel = RecordControls::Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdExit = RecordControls::Button(this, "cmdExit", QStringLiteral("&Close"));
    cmdSave->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdCancel, cmdExit})
        buttons->addWidget(b);
    auto* top = new QVBoxLayout(this);
    top->addWidget(frmePackInfo);
    top->addLayout(buttons);
    top->addStretch(1);

    setTabOrder(txtPackNum, txtPackName);
    setTabOrder(txtPackName, cmdSave);
    setTabOrder(cmdSave, cmdCancel);
    setTabOrder(cmdCancel, cmdExit);
}

void frmPackInformation::closeEvent(QCloseEvent* event)
{
    // Closing by the frame, with the main window, or by backup, restore and
    // repair drops unsaved changes (and a row not yet saved) without asking.
    event->accept();
}

// ---------------------------------------------------------------------------
// Load, show, save

void frmPackInformation::Form_Load()
{
    NewRecord = false;
    RunReported([&] {
        rsPackInfo = MainDB.OpenRecordset(QStringLiteral("PackInfo"), dao::dbOpenTable);
        if (rsPackInfo.RecordCount() > 0) {
            rsPackInfo.MoveFirst();
            ShowPackInfo();
            Nav.MarkUnchanged();
        } else {
            // No row yet: the empty boxes are unsaved changes from the start.
            Nav.MarkChanged();
            rsPackInfo.AddNew();
            NewRecord = true;
        }
    });
}

void frmPackInformation::ShowPackInfo()
{
    ShowText(txtPackNum, ShowAsText(rsPackInfo.Value(kPackNumber)));
    ShowText(txtPackName, ShowAsText(rsPackInfo.Value(kName)));
}

bool frmPackInformation::SavePackInfo()
{
    const bool wasNew = NewRecord;
    const QString typedNumber = txtPackNum->text();
    const QString typedName = txtPackName->text();
    // The number the text begins with, its fraction dropped; a number the
    // box could not show back whole is not written.
    const double number = std::trunc(Val(typedNumber));
    if (!NumberFitsBox(txtPackNum, number)) {
        Nav.MarkChanged();
        return false;
    }
    const bool written = RunReported([&] {
        if (!rsPackInfo.IsOpen()) // the table could not be opened at load
            throw dao::DaoError(dao::err::NoCurrentRecord, QStringLiteral("frmPackInformation"),
                                QStringLiteral("No current record."));
        try {
            if (NewRecord) {
                // A fresh row, whatever the pending one holds.
                if (rsPackInfo.EditMode() != 0)
                    rsPackInfo.CancelUpdate();
                rsPackInfo.AddNew();
                NewRecord = false;
            } else {
                rsPackInfo.Edit();
            }
            rsPackInfo.Fields(kPackNumber) = QVariant(number);
            rsPackInfo.Fields(kName) = QVariant(typedName);
            // The boxes show what is stored: the number without what followed it.
            ShowPackInfo();
            rsPackInfo.Update();
            if (wasNew)
                rsPackInfo.MoveFirst(); // the row just added is the first and only one shown
        } catch (...) {
            // The row is refused: nothing is written and the typed texts stay
            // on screen for another try.
            if (rsPackInfo.IsOpen() && rsPackInfo.EditMode() != 0)
                rsPackInfo.CancelUpdate();
            NewRecord = wasNew;
            txtPackNum->setText(typedNumber);
            txtPackName->setText(typedName);
            throw;
        }
    });
    if (written)
        Nav.MarkUnchanged();
    else
        Nav.MarkChanged();
    return written;
}

bool frmPackInformation::PromptSaveChanges()
{
    return Nav.PromptSaveChanges(
        [this] {
            const bool saved = SavePackInfo();
            txtPackNum->setFocus();
            return saved;
        },
        PackInfoSavePrompt);
}

// ---------------------------------------------------------------------------
// Handlers

void frmPackInformation::cmdSave_Click()
{
    SavePackInfo();
    txtPackNum->setFocus();
}

void frmPackInformation::cmdCancel_Click()
{
    RunReported([&] {
        if (NewRecord || !rsPackInfo.IsOpen()) {
            // The new row stays pending; nothing is written.
            txtPackNum->setText(QString());
            txtPackName->setText(QString());
        } else {
            ShowPackInfo();
        }
    });
    Nav.MarkUnchanged();
}

void frmPackInformation::cmdExit_Click()
{
    if (!PromptSaveChanges())
        return; // the offered save failed: the window stays open with the edits
    close();
}
