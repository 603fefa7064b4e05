#include "scouts/frmScouts.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "scouts/frmScoutsParts.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

// The window, its list with the view, order and den filters, the den lists,
// the find and the navigation. The record's fields, display and save are in
// frmScoutsRecord.cpp; the award page in frmScoutsAwards.cpp.

using namespace RecordFields;
using namespace ScoutWindow;

namespace {

// The text of a den in every den list: type, " Den ", number.
QString denText(const QVariant& type, const QVariant& number)
{
    return ShowAsText(type) + QStringLiteral(" Den ") + ShowAsText(number);
}

const QString kNoDens = QStringLiteral(
    "There is no Active Den(s) available to select from. Please create or activate a Den in the Den From.");

enum NavButton { NavFirst, NavPrevious, NavNext, NavLast };

} // namespace

// ---------------------------------------------------------------------------
// Construction and load

frmScouts::frmScouts(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScouts"));
    setWindowTitle(QStringLiteral("Scout Information"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();
    Nav.SetButtons({cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdNew, cmdSave, cmdDelete, cmdFind});
    Nav.SetCaptionLabel(lblRecordInfo);
    keys_ = new DialogKeys(this, cmdSave, cmdCancel);
    shownView_ = optActive;
    shownOrder_ = optOrderLastName;
    connectHandlers();

    // Load.
    OpenScouts();
    SetupAwardGrid();
    if (ScoutCount > 0)
        FillAwardGrid();
}

frmScouts::~frmScouts() = default;

void frmScouts::buildUi()
{
    // --- The list and its filters -----------------------------------------
    frmScoutList = frame(this, "frmScoutList", QStringLiteral("Scouts"));
    lbScouts = new QListWidget(frmScoutList);
    lbScouts->setObjectName(QStringLiteral("lbScouts"));
    lbScouts->setSelectionMode(QAbstractItemView::SingleSelection);
    lbScouts->setSortingEnabled(false);
    lbScouts->setUniformItemSizes(true);
    Label4 = label(frmScoutList, QStringLiteral("Den:"), "Label4");
    cmbSelectedDens = editableCombo(frmScoutList, "cmbSelectedDens");
    cmbSelectedDens->setEditText(kAll);

    Frame3 = frame(frmScoutList, "Frame3", QStringLiteral("Veiw"));
    optActive = option(Frame3, "optActive", QStringLiteral("Active"));
    optInactive = option(Frame3, "optInactive", QStringLiteral("Inactive"));
    optActive_Inactive = option(Frame3, "optActive_Inactive", QStringLiteral("All"));
    optActive->setChecked(true);
    auto* viewLayout = new QHBoxLayout(Frame3);
    viewLayout->addWidget(optActive);
    viewLayout->addWidget(optInactive);
    viewLayout->addWidget(optActive_Inactive);

    Frame1 = frame(frmScoutList, "Frame1", QStringLiteral("Order by"));
    optOrderLastName = option(Frame1, "optOrderLastName", QStringLiteral("Last Name"));
    optOrderFirstName = option(Frame1, "optOrderFirstName", QStringLiteral("First Name"));
    optOrderLastName->setChecked(true);
    auto* orderLayout = new QHBoxLayout(Frame1);
    orderLayout->addWidget(optOrderLastName);
    orderLayout->addWidget(optOrderFirstName);

    auto* denRow = new QHBoxLayout;
    denRow->addWidget(Label4);
    denRow->addWidget(cmbSelectedDens, 1);
    auto* listLayout = new QVBoxLayout(frmScoutList);
    listLayout->addLayout(denRow);
    listLayout->addWidget(lbScouts, 1);
    listLayout->addWidget(Frame3);
    listLayout->addWidget(Frame1);

    // --- Record buttons, den combo, caption, navigation ------------------------
    cmdNew = Button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = Button(this, "cmdSave", QStringLiteral("&Save"));
    cmdDelete = Button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdFind = Button(this, "cmdFind", QStringLiteral("Find"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdExit = Button(this, "cmdExit", QStringLiteral("&Close"));
    cmdSave->setEnabled(false);
    lblDen = label(this, QStringLiteral("Den:"), "lblDen");
    comDen = editableCombo(this, "comDen");
    comDen->setMinimumContentsLength(16);

    RecordControls::MakeNavigation(this, cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);

    // --- The record's pages ------------------------------------------------------
    tabScout = new QTabWidget(this);
    tabScout->setObjectName(QStringLiteral("tabScout"));

    BuildScoutInfoPage();
    BuildAwardPage();
    BuildNotePage();

    // --- The window ----------------------------------------------------------
    auto* recordButtons = new QHBoxLayout;
    recordButtons->addWidget(cmdNew);
    recordButtons->addWidget(cmdSave);
    recordButtons->addWidget(cmdDelete);
    recordButtons->addWidget(cmdFind);
    recordButtons->addWidget(cmdCancel);
    recordButtons->addWidget(cmdExit);
    recordButtons->addSpacing(12);
    recordButtons->addWidget(lblDen);
    recordButtons->addWidget(comDen, 1);

    auto* navigation = RecordControls::NavigationRow(cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);

    auto* right = new QVBoxLayout;
    right->addLayout(recordButtons);
    right->addWidget(tabScout, 1);
    right->addLayout(navigation);

    auto* top = new QHBoxLayout(this);
    top->addWidget(frmScoutList);
    top->addLayout(right, 1);
}

void frmScouts::connectHandlers()
{
    connect(lbScouts, &QListWidget::currentRowChanged, this, &frmScouts::lbScouts_Click);
    // A click on the entry that is already selected changes no row, and is
    // still a selection: it leaves a changed or new record for the scout of
    // that entry (after the save prompt). A click that changes the row has
    // run the handling on the press already.
    lbScouts->viewport()->installEventFilter(this);
    connect(lbScouts, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = lbScouts->row(item);
        const bool unchanged = row >= 0 && row == rowAtPress_ && row == lbScouts->currentRow();
        rowAtPress_ = -1;
        if (unchanged)
            lbScouts_Click(row);
    });
    for (QRadioButton* o : {optActive, optInactive, optActive_Inactive, optOrderLastName, optOrderFirstName})
        connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
            // An option's click is its becoming selected; the option it
            // replaces reports its change as well and is not a click.
            if (on)
                ViewOrOrder_Click(o);
        });
    cmbSelectedDens->DropDown = [this] { return cmbSelectedDens_DropDown(); };
    connect(cmbSelectedDens, &EventCombo::ChangedOrPicked, this, &frmScouts::cmbSelectedDens_Change);
    comDen->DropDown = [this] {
        // Refreshes the den entries only: an open edit or new record stays
        // as it is, and the filter and the open set are left alone.
        FillDenCombo(true);
        return true;
    };
    connect(comDen, &EventCombo::ChangedOrPicked, this, &frmScouts::comDen_Change);

    connect(cmdFirst, &QPushButton::clicked, this, &frmScouts::cmdFirst_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmScouts::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmScouts::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &frmScouts::cmdLast_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmScouts::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmScouts::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmScouts::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmScouts::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmScouts::cmdExit_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmScouts::RunFind);
    connect(cmdAddAward, &QPushButton::clicked, this, &frmScouts::AddAward);
    connect(cmdEditAward, &QPushButton::clicked, this, &frmScouts::EditAward);
    connect(cmdDeleteAward, &QPushButton::clicked, this, &frmScouts::DeleteAward);
    connect(fgScoutsAwards, &FlexGrid::Click, this, [this] { fgScoutsAwards->setFocus(); });
    connect(tabScout, &QTabWidget::currentChanged, this, &frmScouts::tabScout_Change);

    // Every edit of the record marks it as changed.
    for (QLineEdit* e : {txtFirst, txtLast, txtMi, txtDOB, txtAddress, txtCity, txtState, txtZip, txtPhone, txtEmail,
                         txtPackStartDate, txtSchool, txtYearsInOtherPack, txtYearsInScouts, txtBSANum, txtGrade,
                         txtParent1, txtParent1HPhone, txtParent1WPhone, txtParent1Email, txtParent2,
                         txtParent2HPhone, txtParent2WPhone, txtParent2Email, txtAltAddress, txtAltCity, txtAltState,
                         txtAltZip})
        connect(e, &QLineEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    connect(txtScoutNote, &QPlainTextEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    for (QComboBox* c : {comActive, comWasTiger, cmbBoysLife}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Nav.MarkChanged(); });
        connect(c, &QComboBox::activated, this, [this] { Nav.MarkChanged(); });
    }
    for (QRadioButton* o : {optP1UseScoutAdd, optParent1UseAltAdd, optP2UseScoutAdd, optParent2UseAltAdd})
        connect(o, &QRadioButton::toggled, this, [this] { Nav.MarkChanged(); });
    for (QCheckBox* c : {chkP1IncludeCorr, chkP2IncludeCorr})
        connect(c, &QCheckBox::toggled, this, [this] { Nav.MarkChanged(); });
    connect(chkP1DenLeader, &QCheckBox::toggled, this, [this] { DenLeaderBoxChanged(1); });
    connect(chkP2DenLeader, &QCheckBox::toggled, this, [this] { DenLeaderBoxChanged(2); });

    // Double-clicks on the date boxes and the focus of the den-leader boxes.
    txtDOB->installEventFilter(this);
    txtPackStartDate->installEventFilter(this);
    chkP1DenLeader->installEventFilter(this);
    chkP2DenLeader->installEventFilter(this);
}

bool frmScouts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == lbScouts->viewport())
        rowAtPress_ = lbScouts->currentRow();
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtDOB || watched == txtPackStartDate)) {
        DateBox_DblClick(static_cast<QLineEdit*>(watched));
        return true;
    }
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && (watched == chkP1DenLeader || watched == chkP2DenLeader)) {
        // The window becoming active again (after a dialog or a message, or
        // after another window) and a closed popup hand the focus back to the
        // box it never left: only a focus that really arrives from another
        // control marks the box, and only a focus that really goes to
        // another control unmarks it, so that a later change of the box by
        // the program (showing the next scout) opens no dialog.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            (watched == chkP1DenLeader ? Parent1BoxFocused : Parent2BoxFocused) = event->type() == QEvent::FocusIn;
    }
    return QWidget::eventFilter(watched, event);
}

void frmScouts::closeEvent(QCloseEvent* event)
{
    // Closing by the frame, with the main window, or by backup and restore
    // drops unsaved changes without asking.
    event->accept();
}

// ---------------------------------------------------------------------------
// Public operations

void frmScouts::SetParentDenLeaderSID(int sid)
{
    ChosenLeaderSID = sid;
}

int frmScouts::GetDenSIDPub() const
{
    return ScoutDenSID;
}

int frmScouts::GetDenSID(const QString& denText) const
{
    if (denText.isEmpty())
        return -1;
    for (int i = 0; i < comDen->count(); ++i)
        if (comDen->itemText(i) == denText)
            return i < DenSIDs.size() ? DenSIDs[i] : -1;
    return -1;
}

QString frmScouts::GetDenName(int denSID)
{
    QString name;
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ") + QStringLiteral("Where Den_SID = ?"),
            dao::dbOpenDynaset, {denSID});
        if (rs.RecordCount() > 0)
            name = denText(rs.Value(QStringLiteral("Den_Type")), rs.Value(QStringLiteral("Den_Number")));
    });
    return name;
}

void frmScouts::SetFind(bool flag)
{
    Requests.SetFind(flag);
}

void frmScouts::SetSelectAll(bool flag)
{
    Requests.SetSelectAll(flag);
}

void frmScouts::SetFindData(const QString& first, const QString& last, const QString& mi)
{
    FindFirst = first;
    FindLast = last;
    FindMI = mi;
}

void frmScouts::PopulateNavLB()
{
    RunReported([&] {
        {
            // Emptying the list is no selection of a scout.
            const QSignalBlocker block(lbScouts);
            lbScouts->clear();
        }
        if (!rsScouts.IsOpen() || rsScouts.RecordCount() == 0)
            return;
        rsScouts.MoveFirst();
        lbScouts->hide();
        int last = -1, first = -1, mi = -1;
        for (int c = 0; c < rsScouts.FieldCount(); ++c) {
            const QString n = rsScouts.FieldName(c);
            if (n.compare(QLatin1String("Last_Name"), Qt::CaseInsensitive) == 0)
                last = c;
            else if (n.compare(QLatin1String("First_Name"), Qt::CaseInsensitive) == 0)
                first = c;
            else if (n.compare(QLatin1String("MI"), Qt::CaseInsensitive) == 0)
                mi = c;
        }
        if (last < 0 || first < 0 || mi < 0)
            rsScouts.Fields(last < 0 ? QStringLiteral("Last_Name") : first < 0 ? QStringLiteral("First_Name")
                                                                                 : QStringLiteral("MI"));
        const bool byLastName = optOrderLastName->isChecked();
        QStringList entries;
        entries.reserve(rsScouts.RecordCount());
        while (!rsScouts.IsEOF()) {
            const QString l = Text(rsScouts.Fields(last).Value());
            const QString f = Text(rsScouts.Fields(first).Value());
            const QString m = Text(rsScouts.Fields(mi).Value());
            const QString initial = m.isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + m + QStringLiteral(". ");
            entries << (byLastName ? rtrim(l) + QStringLiteral(", ") + rtrim(f + initial) : rtrim(f + initial + l));
            rsScouts.MoveNext();
        }
        {
            // Adding entries selects none of them.
            const QSignalBlocker block(lbScouts);
            lbScouts->addItems(entries);
            lbScouts->setCurrentRow(-1);
        }
        rsScouts.MoveFirst();
        lbScouts->show();
        lbScouts->setCurrentRow(0);
    });
}


// ---------------------------------------------------------------------------
// The find protocol

void frmScouts::RunFind()
{
    // The save prompt comes after the dialog, also when it was cancelled.
    const FindAnswer answer = ShowFindDialog(QStringLiteral("dlgFindScout"), this, Requests,
                                             [this] { return PromptSaveChanges(); });
    RunReported([&] {
        if (answer == FindAnswer::Find)
            SearchScouts();
        else if (answer == FindAnswer::SelectAll)
            OpenScouts();
    });
}

void frmScouts::SearchScouts()
{
    EndNewRecord();
    // Each name condition: the field begins with the criterion less its
    // blanks, compared by Like with the text as a bound parameter.
    FindConditions find;
    find.StartsWith(QStringLiteral("First_Name"), FindFirst);
    find.StartsWith(QStringLiteral("Last_Name"), FindLast);
    find.StartsWith(QStringLiteral("MI"), FindMI);
    QVariantList params = find.Params();
    const QString where = BuildScoutWhere(find.WhereClause(), params);
    const int remembered = Nav.PositionNumber();
    Nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Scouts ") + where + BuildScoutOrder(),
                                  dao::dbOpenDynaset, params));
    if (ScoutCount > 0) {
        rsScouts.MoveLast();
        rsScouts.MoveFirst();
        Nav.Recount();
        CurrentPosition = QStringLiteral("1");
        SetNavButtons();
        ShowScoutRecord();
        PopulateNavLB();
        SelectListEntry(1);
        txtFirst->setFocus();
        return;
    }

    ShowNoMatch(QStringLiteral("No data found for the selected search criteria"));
    OpenScouts();
    // Back to the position shown before the search when the full list still
    // has it, else to its last scout; an empty list stays in the no-records
    // state that OpenScouts has set.
    const int position = ReturnToPosition(Nav, remembered);
    if (position == 0)
        return;
    SetNavButtons();
    ShowScoutRecord();
    SelectListEntry(position);
    txtFirst->setFocus();
}

// ---------------------------------------------------------------------------
// The set, the list, the buttons

void frmScouts::OpenScouts()
{
    RunReported([&] {
        // Reopening ends a pending new record.
        EndNewRecord();
        ScoutStatement opened = CurrentScoutStatement();
        Nav.Open(MainDB.OpenRecordset(opened.sql, dao::dbOpenDynaset, opened.params));
        shownView_ = CheckedView();
        shownOrder_ = CheckedOrder();
        shownFilterText_ = cmbSelectedDens->currentText();
        if (ScoutCount == 0) {
            {
                const QSignalBlocker block(lbScouts);
                lbScouts->clear();
            }
            ClearScoutFields();
        } else {
            CurrentPosition = QStringLiteral("1");
            // A rebuilt den filter takes its text again, which reopens the
            // set in here unless that would repeat the statement just opened;
            // what follows works on the set open afterwards.
            setBeingOpened_ = &opened;
            struct Done {
                const ScoutStatement*& p;
                ~Done() { p = nullptr; }
            } done{setBeingOpened_};
            FillDenLists();
            Nav.Recount();
        }
        FindRequested = false;
        NewRecord = false;
        if (ScoutCount > 0) {
            rsScouts.MoveFirst();
            CurrentScoutSID = rsScouts.Value(QStringLiteral("Scout_SID")).toInt();
            PopulateNavLB();
            EnableScoutFields();
            cmdNew->setEnabled(true);
            tabScout->setEnabled(true);
            ShowScoutRecord();
        } else {
            EnterNoRecordsState();
        }
    });
}

void frmScouts::EnterNoRecordsState()
{
    DisableRecordButtons();
    cmdFind->setEnabled(false);
    CurrentPosition = QStringLiteral("0");
    DisableScoutFields();
    cmdNew->setEnabled(true);
    tabScout->setCurrentIndex(0);
    tabScout->setEnabled(false);
    ShowRecordInfo();
}

QString frmScouts::BuildScoutWhere(const QString& prefix, QVariantList& params) const
{
    QString s = prefix.isEmpty() ? QStringLiteral("Where ") : prefix + QStringLiteral(" and ");
    if (optActive->isChecked())
        s += QStringLiteral(" Active = 'Y' ");
    else if (optInactive->isChecked())
        s += QStringLiteral(" Active = 'N' ");
    else
        s = prefix;
    const QString den = cmbSelectedDens->currentText();
    if (!den.isEmpty() && den != kAll) {
        if (!s.isEmpty())
            s += QStringLiteral(" And ");
        else
            s = QStringLiteral("Where ");
        s += QStringLiteral(" Assigned_Den_SID = ? ");
        params << GetDenSID(den);
    }
    return s;
}

QString frmScouts::BuildScoutOrder() const
{
    return optOrderLastName->isChecked() ? QStringLiteral(" Order by Last_Name, First_Name ")
                                         : QStringLiteral(" Order by First_Name, MI, Last_Name ");
}

frmScouts::ScoutStatement frmScouts::CurrentScoutStatement() const
{
    ScoutStatement s;
    const QString where = BuildScoutWhere(QString(), s.params);
    s.sql = QStringLiteral("Select * From Scouts ") + where + BuildScoutOrder();
    return s;
}

void frmScouts::SelectListEntry(int n)
{
    if (n >= 1 && n <= lbScouts->count())
        lbScouts->setCurrentRow(n - 1);
}

void frmScouts::SetNavButtons()
{
    RunReported([&] { Nav.SetNavButtons(); });
}

void frmScouts::ShowRecordInfo()
{
    Nav.ShowRecordInfo();
}

void frmScouts::DisableRecordButtons()
{
    Nav.DisableRecordButtons();
}

bool frmScouts::PromptSaveChanges()
{
    return Nav.PromptSaveChanges([this] { return SaveScout(); });
}

void frmScouts::EndNewRecord()
{
    if (!NewRecord)
        return;
    Nav.DiscardNew();
    EnableRecordCommands();
}

void frmScouts::EnableRecordCommands()
{
    for (QPushButton* b : {cmdNew, cmdDelete, cmdFind, cmdAddAward, cmdDeleteAward})
        b->setEnabled(true);
}

// ---------------------------------------------------------------------------
// The den lists: the record's den box and the den filter

dao::Recordset frmScouts::OpenDenList() const
{
    return MainDB.OpenRecordset(QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ")
                                + QStringLiteral(" Order by Den_Number"));
}

QStringList frmScouts::FillDenComboFrom(dao::Recordset& rs)
{
    QStringList texts;
    QVector<int> sids;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        sids << rs.Value(QStringLiteral("Den_SID")).toInt();
        texts << denText(rs.Value(QStringLiteral("Den_Type")), rs.Value(QStringLiteral("Den_Number")));
    }
    DenSIDs = sids;
    comDen->ReplaceItems(texts);
    return texts;
}

void frmScouts::FillDenCombo(bool reportNoDens)
{
    RunReported([&] {
        dao::Recordset rs = OpenDenList();
        if (rs.RecordCount() == 0) {
            if (reportNoDens)
                MsgBox(kNoDens, vbOKOnly, QStringLiteral("Selection Error"));
            return;
        }
        FillDenComboFrom(rs);
    });
}

void frmScouts::FillDenLists()
{
    RunReported([&] {
        dao::Recordset rs = OpenDenList();
        const int rows = int(rs.RecordCount());
        const int filterDens = cmbSelectedDens->count() > 0 ? cmbSelectedDens->count() - 1 : 0;
        const bool rebuildFilter = filterDens != rows && comDen->count() != rows;
        const QString remembered = cmbSelectedDens->currentText();
        if (rows == 0) {
            MsgBox(kNoDens, vbOKOnly, QStringLiteral("Selection Error"));
            return;
        }
        const QStringList texts = FillDenComboFrom(rs);
        if (rebuildFilter) {
            cmbSelectedDens->ReplaceItems(texts + QStringList{kAll});
            // Setting the filter's text runs its change handling, which
            // reopens the set. While the set is being opened, a text that
            // stays as it was and selects the same scouts (the window's load
            // with "<All>") would open it again with the statement just
            // opened: that second opening is left out.
            const QString text = remembered.isEmpty() ? texts.first() : remembered;
            const bool sameSet = setBeingOpened_ && text == cmbSelectedDens->currentText()
                && CurrentScoutStatement() == *setBeingOpened_;
            if (!sameSet)
                cmbSelectedDens->SetTextRun(text);
        }
    });
}

// ---------------------------------------------------------------------------
// Handlers

void frmScouts::lbScouts_Click(int row)
{
    if (row < 0)
        return;
    RunReported([&] {
        if (!PromptSaveChanges()) {
            // The offered save failed: the scout on screen stays, and so
            // does its entry's selection.
            const QSignalBlocker block(lbScouts);
            lbScouts->setCurrentRow(Nav.PositionNumber() - 1);
            return;
        }
        EndNewRecord();
        // The selection after the prompt: saving a new scout selects its
        // new entry.
        const int index = lbScouts->currentRow();
        if (index < 0)
            return;
        rsScouts.MoveFirst();
        rsScouts.Move(index);
        Nav.SetPosition(index + 1);
        SetNavButtons();
        ShowScoutRecord();
    });
}

QRadioButton* frmScouts::CheckedView() const
{
    return optActive->isChecked() ? optActive : optInactive->isChecked() ? optInactive : optActive_Inactive;
}

QRadioButton* frmScouts::CheckedOrder() const
{
    return optOrderLastName->isChecked() ? optOrderLastName : optOrderFirstName;
}

void frmScouts::ViewOrOrder_Click(QRadioButton* option)
{
    if (!PromptSaveChanges()) {
        // The offered save failed: the filters stay as they were.
        QRadioButton* back = (option == optOrderLastName || option == optOrderFirstName) ? shownOrder_ : shownView_;
        const QSignalBlocker b1(option);
        const QSignalBlocker b2(back);
        if (back)
            back->setChecked(true);
        return;
    }
    OpenScouts();
}

bool frmScouts::cmbSelectedDens_DropDown()
{
    if (!PromptSaveChanges())
        return false;
    FillDenLists();
    return true;
}

void frmScouts::SetFilterTextQuietly(const QString& text)
{
    // Going back to the filter in effect is no new choice of a filter.
    const QSignalBlocker block(cmbSelectedDens);
    cmbSelectedDens->setEditText(text);
}

void frmScouts::cmbSelectedDens_Change()
{
    if (!PromptSaveChanges()) {
        SetFilterTextQuietly(shownFilterText_);
        return;
    }
    OpenScouts();
}

void frmScouts::Navigate(int which)
{
    RunReported([&] {
        if (!PromptSaveChanges())
            return;
        EndNewRecord();
        switch (which) {
        case NavFirst:
            rsScouts.MoveFirst();
            CurrentPosition = QStringLiteral("1");
            break;
        case NavPrevious:
            rsScouts.MovePrevious();
            Nav.SetPosition(Nav.PositionNumber() - 1);
            break;
        case NavNext:
            rsScouts.MoveNext();
            Nav.Recount();
            Nav.SetPosition(Nav.PositionNumber() + 1);
            break;
        case NavLast:
            rsScouts.MoveLast();
            Nav.Recount();
            Nav.SetPosition(ScoutCount);
            break;
        }
        SetNavButtons();
        ShowScoutRecord();
        SelectListEntry(Nav.PositionNumber());
        txtFirst->setFocus();
        if (which == NavNext || which == NavLast)
            ReloadAwardGrid();
    });
}

void frmScouts::cmdFirst_Click()
{
    Navigate(NavFirst);
}

void frmScouts::cmdPrevious_Click()
{
    Navigate(NavPrevious);
}

void frmScouts::cmdNext_Click()
{
    Navigate(NavNext);
}

void frmScouts::cmdLast_Click()
{
    Navigate(NavLast);
}

void frmScouts::cmdExit_Click()
{
    if (!PromptSaveChanges())
        return; // the offered save failed: the window stays open on the record
    close();
}

void frmScouts::tabScout_Change(int page)
{
    // On the page "Note" Enter starts a new line instead of saving.
    keys_->SetDefaultButton(page == 2 ? nullptr : cmdSave);
}
