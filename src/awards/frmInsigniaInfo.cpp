#include "awards/frmInsigniaInfo.h"

#include "awards/InsigniaTypes.h"
#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace RecordFields;

namespace {

const QString kOpenAll = QStringLiteral("Select * From Insignias Order by Insignia_Name, Insignia_Type");

} // namespace

// ---------------------------------------------------------------------------
// Construction and load

frmInsigniaInfo::frmInsigniaInfo(QWidget* parent)
    : SingleRecordWindow(QStringLiteral("Award"), parent)
{
    setObjectName(QStringLiteral("frmInsigniaInfo"));
    setWindowTitle(QStringLiteral("Award Information"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();
    Nav.SetButtons({cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdNew, cmdSave, cmdDelete, cmdFind});
    Nav.SetCaptionLabel(lblRecordInfo);
    // The window binds no key to a button: Enter does not save (it presses
    // only a focused button), and Esc does not press Delete, which asks no
    // question before the award is gone.
    connectHandlers();

    // Load.
    OpenInsignias();
    SetNavButtons();
}

frmInsigniaInfo::~frmInsigniaInfo() = default;

void frmInsigniaInfo::buildUi()
{
    // --- The award -----------------------------------------------------------------
    fraInsigniaInfo = named(new QGroupBox(this), "fraInsigniaInfo");
    txtInsigniaName = RecordControls::TextBox(nullptr, "txtInsigniaName", 40);
    lblDescription = named(new QLabel(QStringLiteral("Description")), "lblDescription");
    txtInsigniaInfo = named(new QPlainTextEdit, "txtInsigniaInfo");
    txtInsigniaInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box, as in the one-line boxes.
    txtInsigniaInfo->setTabChangesFocus(true);
    lblDescription->setBuddy(txtInsigniaInfo);

    fraAdvanceType = named(new QGroupBox(QStringLiteral("Insignia Type")), "fraAdvanceType");
    {
        auto* g = new QGridLayout(fraAdvanceType);
        typeOptions_ = InsigniaTypes::MakeOptions(fraAdvanceType, g);
        QRadioButton** members[] = {&optSegment, &optBeltLoop, &optPin, &optPatch, &optTrophy,
                                    &optLetter,  &optMedal,    &optActBadge, &optRnkAdvancement};
        for (int i = 0; i < typeOptions_.size(); ++i)
            *members[i] = typeOptions_[i];
    }
    {
        auto* g = new QGridLayout(fraInsigniaInfo);
        auto* nameLabel = new QLabel(QStringLiteral("Name of Award"));
        nameLabel->setBuddy(txtInsigniaName);
        g->addWidget(nameLabel, 0, 0);
        g->addWidget(txtInsigniaName, 0, 1);
        g->addWidget(lblDescription, 1, 0, Qt::AlignTop);
        g->addWidget(txtInsigniaInfo, 1, 1);
        g->addWidget(fraAdvanceType, 2, 0, 1, 2);
        g->setRowStretch(1, 1);
        g->setColumnStretch(1, 1);
    }

    // --- Record commands, navigation, caption -------------------------------------------
    // The buttons and the caption are made without a parent: they join the
    // window, and its tab order, as their rows are laid out (the navigation
    // row before the commands). Save is not the window's default button:
    // Enter presses only a button that has the focus.
    MakeCommands(nullptr, &cmdFind);

    auto* top = new QVBoxLayout(this);
    top->addWidget(fraInsigniaInfo, 1);
    top->addLayout(NavigationRow());
    top->addLayout(CommandRow());
}

void frmInsigniaInfo::connectHandlers()
{
    ConnectCommands();
    connect(cmdFind, &QPushButton::clicked, this, &frmInsigniaInfo::cmdFind_Click);

    // Every change of a field marks the award as changed, also a change the
    // window makes itself.
    connect(txtInsigniaName, &QLineEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    connect(txtInsigniaInfo, &QPlainTextEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    for (QRadioButton* option : typeOptions_)
        connect(option, &QRadioButton::toggled, this, [this](bool chosen) {
            // The option chosen is the click; the one it replaces follows.
            if (chosen)
                Nav.MarkChanged();
        });
}

// ---------------------------------------------------------------------------
// The find protocol, the window's side

void frmInsigniaInfo::SetFind(bool flag)
{
    Requests.SetFind(flag);
}

void frmInsigniaInfo::SetSelectAll(bool flag)
{
    Requests.SetSelectAll(flag);
}

void frmInsigniaInfo::SetFindData(const QString& namePattern, const QString& insigniaType)
{
    FindNamePattern = namePattern;
    FindInsigniaType = insigniaType;
}

// ---------------------------------------------------------------------------
// The set and the award on screen

void frmInsigniaInfo::OpenInsignias()
{
    RunReported([&] {
        Nav.Open(MainDB.OpenRecordset(kOpenAll));
        FindRequested = false;
        CurrentPosition = InsigniaCount > 0 ? QStringLiteral("1") : QStringLiteral("0");
        ShowRecordInfo();
        if (InsigniaCount > 0) {
            rsInsignias.MoveFirst();
            ShowInsigniaRecord();
        } else {
            DisableRecordButtons();
        }
    });
}

void frmInsigniaInfo::ShowInsigniaRecord()
{
    RunReported([&] {
        ShowText(txtInsigniaName, Text(rsInsignias.Value(QStringLiteral("Insignia_Name"))));
        ShowMultiLine(txtInsigniaInfo, Text(rsInsignias.Value(QStringLiteral("Description"))));
        // A type that is none of the nine (empty, missing or another text)
        // shows no option chosen, so that the type of the award shown before
        // is not taken over and written by the next save.
        InsigniaTypes::ChooseType(typeOptions_, Text(rsInsignias.Value(QStringLiteral("Insignia_Type"))));
        Nav.MarkUnchanged();
    });
}

void frmInsigniaInfo::ClearInsigniaFields()
{
    txtInsigniaName->setText(QString());
    ShowMultiLine(txtInsigniaInfo, QString());
    optSegment->setChecked(true);
}

QString frmInsigniaInfo::GetInsigniaType() const
{
    return InsigniaTypes::ChosenType(typeOptions_);
}

bool frmInsigniaInfo::SaveInsignia()
{
    // There is no check: any name, description and type are written.
    bool written = false;
    bool startedHere = false;
    RunReported([&] {
        if (!NewRecord && InsigniaCount == 0) {
            // No award is on screen, so there is no row to edit: what was
            // typed becomes a new award.
            NewInsigniaSID = NewRecordSID(MainDB, QStringLiteral("Insignias"));
            Nav.BeginNew();
            startedHere = true;
        }
        const bool adding = NewRecord;
        if (!adding)
            rsInsignias.Edit();
        else if (rsInsignias.EditMode() != 2)
            rsInsignias.AddNew();
        if (txtInsigniaInfo->toPlainText().isEmpty())
            ShowMultiLine(txtInsigniaInfo, QStringLiteral(" "));
        try {
            rsInsignias.Fields(QStringLiteral("Insignia_Name")) = txtInsigniaName->text();
            rsInsignias.Fields(QStringLiteral("Description")) = MultiLineForSave(txtInsigniaInfo);
            rsInsignias.Fields(QStringLiteral("Insignia_Type")) = GetInsigniaType();
            if (adding)
                rsInsignias.Fields(QStringLiteral("Insignia_SID")) = NewInsigniaSID;
            rsInsignias.Update();
        } catch (...) {
            // A refused edit writes nothing and the edits stay on screen; a
            // refused new award stays pending, unless this save started it.
            if (!adding && rsInsignias.EditMode() == 1)
                rsInsignias.CancelUpdate();
            if (startedHere)
                Nav.DiscardNew();
            throw;
        }
        if (adding) {
            // A new award stays at the end of the open set until the set is
            // opened again; then it takes its place by name.
            InsigniaCount = InsigniaCount + 1;
            Nav.SetPosition(InsigniaCount);
            rsInsignias.MoveLast();
        }
        NewRecord = false;
        ShowRecordInfo();
        written = true;
    });
    return written;
}

QWidget* frmInsigniaInfo::FirstField() const
{
    return txtInsigniaName;
}

void frmInsigniaInfo::EnterEmptyState()
{
    ClearInsigniaFields();
    DisableRecordButtons();
    InsigniaCount = 0;
    CurrentPosition = QStringLiteral("0");
}

// ---------------------------------------------------------------------------
// Handlers

void frmInsigniaInfo::cmdNew_Click()
{
    // Edits of the award on screen are dropped without a question. New while
    // a new award is pending starts it afresh under the same id.
    RunReported([&] {
        NewInsigniaSID = NewRecordSID(MainDB, QStringLiteral("Insignias"));
        Nav.BeginNew();
        // Save comes on only through a change: clearing a filled box or
        // choosing "Segment" in place of another type.
        ClearInsigniaFields();
        cmdDelete->setEnabled(false);
        cmdFind->setEnabled(false);
        txtInsigniaName->setFocus();
        NewRecord = true;
        ShowRecordInfo();
        SetNavButtons();
    });
}

void frmInsigniaInfo::cmdSave_Click()
{
    const bool written = SaveInsignia();
    txtInsigniaName->setFocus();
    if (!written)
        return; // reported: the award stays as it is, Save on
    Nav.MarkUnchanged();
    cmdDelete->setEnabled(true);
    cmdFind->setEnabled(true);
    SetNavButtons();
}

void frmInsigniaInfo::cmdCancel_Click()
{
    RunReported([&] {
        Nav.MarkUnchanged();
        if (NewRecord) {
            if (Nav.DropNewToLast()) {
                cmdNext->setEnabled(false);
                cmdLast->setEnabled(false);
                ShowInsigniaRecord();
            } else {
                EnterEmptyState();
            }
        } else if (InsigniaCount > 0) {
            // The stored values replace the edits.
            ShowInsigniaRecord();
        } else {
            // Edits typed while no award is on screen are dropped.
            EnterEmptyState();
        }
        cmdDelete->setEnabled(true);
        cmdFind->setEnabled(true);
        SetNavButtons();
        ShowRecordInfo();
    });
}

void frmInsigniaInfo::cmdDelete_Click()
{
    // No question is asked, and only the award's own row goes: awards given
    // earlier keep their rows.
    RunReported([&] {
        if (InsigniaCount != 0) {
            rsInsignias.Delete();
            Nav.Recount();
        }
        if (InsigniaCount > 0) {
            Nav.MoveAfterDelete();
            ShowInsigniaRecord();
        } else {
            EnterEmptyState();
        }
        SetNavButtons();
        ShowRecordInfo();
    });
}

void frmInsigniaInfo::cmdFind_Click()
{
    // The save prompt comes after the dialog, also when it was cancelled.
    switch (ShowFindDialog(QStringLiteral("dlgFindInsignia"), this, Requests, [this] { return PromptSaveChanges(); })) {
    case FindAnswer::Find:
        FindInsignias();
        break;
    case FindAnswer::SelectAll:
        OpenInsignias();
        SetNavButtons();
        break;
    case FindAnswer::None:
        break;
    }
}

void frmInsigniaInfo::FindInsignias()
{
    RunReported([&] {
        // The name's beginning in any letter case, and the type.
        FindConditions find;
        find.StartsWith(QStringLiteral("Insignia_Name"), FindNamePattern);
        // The type is an option's caption, which holds no blanks at its ends.
        const QString type = FindInsigniaType.trimmed();
        if (!FindInsigniaType.isEmpty())
            find.Equals(QStringLiteral("Insignia_Type"), type);
        Nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Insignias") + find.WhereClause()
                                          + QStringLiteral(" Order by Insignia_Name, Insignia_Type"),
                                      dao::dbOpenDynaset, find.Params()));
        if (InsigniaCount > 0) {
            rsInsignias.MoveFirst();
            ShowInsigniaRecord();
            CurrentPosition = QStringLiteral("1");
            ShowRecordInfo();
            SetNavButtons();
        } else {
            // The whole catalogue comes back, from its first award.
            ShowNoMatch(QStringLiteral("No data found for the selected search cryteria"));
            OpenInsignias();
            SetNavButtons();
        }
    });
}
