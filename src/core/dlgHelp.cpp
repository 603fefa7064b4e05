/*
 * Builds a help dialog of fixed size: a bold title and a notice naming the support web site and
 * e-mail address inside a panel, with a Close button below.
 */
#include "core/dlgHelp.h"

#include "core/AppInfo.h"
#include "platform/Named.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

dlgHelp::dlgHelp(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgHelp"));
    setWindowTitle(QStringLiteral("Norvel Help"));

    Frame1 = named(new QFrame(this), "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Label1 = named(new QLabel(QStringLiteral("Quentara (Norvel)"), Frame1), "Label1");
    QFont titleFont = Label1->font();
    // The title is four points larger than the label's default font, and bold.
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label2 = named(new QLabel(HelpText(), Frame1), "Label2");
    Label2->setWordWrap(true);
    // Lets the notice, addresses included, be selected with the mouse.
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The fixed width sets where the word-wrapped notice breaks, instead of leaving it to the
    // layout.
    Label2->setFixedWidth(380);
    auto frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Label1);
    frameLayout->addWidget(Label2);

    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    // The dialog is held at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString dlgHelp::HelpText()
{
    // Both placeholders are filled in one pass, so a % inside the web site text is never taken for
    // a placeholder itself.
    return QStringLiteral("The help system for this program is still being written. An update of the "
                          "program with online help will be announced on our web site, %1.\n\n"
                          "Questions on the use of the program can be posted on the web site or sent "
                          "to us by e-mail at %2.")
        .arg(SupportWebSite, SupportEmail);
}
