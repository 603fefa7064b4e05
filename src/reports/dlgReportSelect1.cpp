/*
 * Builds the assigned-awards selection dialog: radio buttons pick scouts or adults, two lists
 * narrow the report to one person and one den, and an operator list with two date boxes adds a
 * date condition. Form_Load fills both lists and the dates. The list handlers keep the index and
 * id of the last real pick. Run sets the output target, then RunAssignedAwardsReport calls
 * BuildSelection to turn the choices into SelectionFormula and SelectionCaption and hands them to
 * the report together with the active-only filter.
 */
#include "reports/dlgReportSelect1.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "platform/Named.h"
#include "platform/report/ReportControl.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Entry 0 of both lists; chosen treats it like no pick at all.
const QString kAll = QStringLiteral("<All>");

// EnableDateTo and BuildSelection compare these texts with the operator list's currentText, so an
// item's wording and its comparisons must stay the same.
const QString kSingleDate = QStringLiteral("Single Date");
const QString kBetween = QStringLiteral("Between");
const QString kEqualOrGreater = QStringLiteral("Equal or Greater");
const QString kEqualOrLess = QStringLiteral("Equal or Less");

// A person or den is chosen when its list shows an entry other than "<All>".
bool chosen(const QComboBox* list)
{
    // The text is empty while a list is cleared, because clear fires currentIndexChanged with no
    // entry; that case counts as no pick.
    const QString text = list->currentText();
    return !text.isEmpty() && text != kAll;
}

// A field's text with the blanks around it taken off ("" for Null).
QString trimmedField(const dao::Recordset& rs, const QString& name)
{
    return RecordFields::Text(rs.Value(name)).trimmed();
}

// The formula's date term of a box's text: "(2024, 03, 05)"; "" when the text
// is empty or no date.
QString dateTerm(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // Whatever ParseDate makes of the text, an invalid date gives no term, and BuildSelection then
    // makes no date condition from it.
    const QDate d = ParseDate(text);
    if (!d.isValid())
        return QString();
    // Month and day are zero-padded to two digits and the year is not, so 7 July 2023 gives
    // "(2023, 07, 07)".
    return QStringLiteral("(%1, %2, %3)")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Names the label and shows its text as plain text; the parent owns the label.
QLabel* plainLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

dlgReportSelect1::dlgReportSelect1(QWidget* parent)
    : ReportDialog("dlgReportSelect1", QStringLiteral("Set Selection Criteria for Awards Report"),
                   QStringLiteral("&View Report"), QStringLiteral("&Print Report"), parent)
{
    optScouts = named(new QRadioButton(QStringLiteral("Scouts or"), this), "optScouts");
    optAdults = named(new QRadioButton(QStringLiteral("Adults"), this), "optAdults");
    // This happens before the toggled connections below, so no optScouts_Click runs here;
    // Form_Load fills the scout list instead.
    optScouts->setChecked(true);

    lblScoutOrAdult = plainLabel(QStringLiteral("Scout:"), this, "lblScoutOrAdult");
    cmbScoutOrAdult = named(new QComboBox(this), "cmbScoutOrAdult");
    // Room for 28 characters keeps the list wide enough for a full "Last, First I" entry.
    cmbScoutOrAdult->setMinimumContentsLength(28);
    lblScoutOrAdult->setBuddy(cmbScoutOrAdult);
    Label2 = plainLabel(QStringLiteral("Den:"), this, "Label2");
    cmbDen = named(new QComboBox(this), "cmbDen");
    cmbDen->setMinimumContentsLength(28);
    Label2->setBuddy(cmbDen);

    Frame1 = named(new QGroupBox(QStringLiteral("Date Range"), this), "Frame1");
    cmdDateRangeOperator = named(new QComboBox(Frame1), "cmdDateRangeOperator");
    cmdDateRangeOperator->addItems({kSingleDate, kBetween, kEqualOrGreater, kEqualOrLess});
    txtDateFrom = named(new QLineEdit(Frame1), "txtDateFrom");
    txtDateTo = named(new QLineEdit(Frame1), "txtDateTo");
    for (QLineEdit* box : {txtDateFrom, txtDateTo}) {
        // Each box is wide enough for the sample "00/00/00000" plus 12 pixels of margin.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        // This lets eventFilter catch double clicks on both boxes and open the calendar.
        box->installEventFilter(this);
    }

    crAssignedAwardsReport = MakeReportControl("crAssignedAwardsReport");

    // --- Layout ---------------------------------------------------------------
    auto* people = new QHBoxLayout;
    people->addWidget(optScouts);
    people->addWidget(optAdults);
    people->addStretch(1);

    auto* lists = new QGridLayout;
    lists->addWidget(lblScoutOrAdult, 0, 0);
    lists->addWidget(cmbScoutOrAdult, 0, 1);
    lists->addWidget(Label2, 1, 0);
    lists->addWidget(cmbDen, 1, 1);
    lists->setColumnStretch(1, 1);

    // Giving Frame1 as the parent puts this layout inside the group box.
    auto* dates = new QHBoxLayout(Frame1);
    dates->addWidget(cmdDateRangeOperator);
    dates->addWidget(txtDateFrom);
    dates->addWidget(txtDateTo);

    auto* choice = new QVBoxLayout;
    choice->addLayout(people);
    choice->addLayout(lists);
    choice->addWidget(Frame1);
    choice->addStretch(1);
    SetChoice(choice);

    // --- Handlers ---------------------------------------------------------------
    connect(optScouts, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optScouts_Click();
    });
    connect(optAdults, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAdults_Click();
    });
    // This also fires while a list is cleared and refilled; the handlers ignore those calls
    // through chosen.
    connect(cmbScoutOrAdult, &QComboBox::currentIndexChanged, this, &dlgReportSelect1::cmbScoutOrAdult_Click);
    connect(cmbDen, &QComboBox::currentIndexChanged, this, &dlgReportSelect1::cmbDen_Click);
    // Each change of operator enables or disables the To box again.
    connect(cmdDateRangeOperator, &QComboBox::currentIndexChanged, this, &dlgReportSelect1::EnableDateTo);

    // Runs after the connections, so the "<All>" entries added while filling go through the
    // handlers and are ignored there.
    Form_Load();
}

void dlgReportSelect1::Form_Load()
{
    FillScoutList();
    FillDenList();
    // From starts as today, so with Single Date the first run shows the awards given today.
    txtDateFrom->setText(FormatShortDate(QDate::currentDate()));
    cmdDateRangeOperator->setCurrentText(kSingleDate);
    crAssignedAwardsReport->SetDataSourcePath(0, ReportRun::DatabasePath());
    // Called directly because Single Date is already current after addItems, so setCurrentText
    // emits no change, and the To box would otherwise stay enabled.
    EnableDateTo();
}

bool dlgReportSelect1::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the double click, so the box does not also select a word; every
    // other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtDateFrom || watched == txtDateTo)) {
        // The cast holds because watched was just compared with the two date boxes.
        DateBox_DblClick(static_cast<QLineEdit*>(watched));
        return true;
    }
    return ReportDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Handlers

void dlgReportSelect1::optScouts_Click()
{
    lblScoutOrAdult->setText(QStringLiteral("Scout:"));
    // Refilling returns the list to "<All>", so a person from the other group is not carried over.
    // PersonSID and PersonIndex keep their old values, but they are read only while a person is
    // chosen.
    FillScoutList();
}

void dlgReportSelect1::optAdults_Click()
{
    lblScoutOrAdult->setText(QStringLiteral("Adult:"));
    FillAdultList();
}

void dlgReportSelect1::cmbScoutOrAdult_Click()
{
    if (!chosen(cmbScoutOrAdult))
        return;
    // The list position doubles as the index into PersonSIDs and PersonNames, because
    // FillPersonList appends to the entries and to both vectors together.
    PersonIndex = short(cmbScoutOrAdult->currentIndex());
    PersonSID = PersonSIDs.value(PersonIndex);
}

void dlgReportSelect1::cmbDen_Click()
{
    if (!chosen(cmbDen))
        return;
    // DenIndex points into DenNames in the same way, for the caption.
    DenIndex = short(cmbDen->currentIndex());
    // The id kept with the entry ("<All>" keeps 0).
    DenSID = short(cmbDen->itemData(DenIndex).toInt());
}

void dlgReportSelect1::DateBox_DblClick(QLineEdit* box)
{
    ShowCalendar(this);
    // CalendarDate is cleared after use, so a date from one pick is not taken again by a later
    // pick that sets none.
    if (!CalendarDate.isEmpty()) {
        box->setText(CalendarDate);
        CalendarDate.clear();
    }
}

void dlgReportSelect1::Run(int outputTarget)
{
    // The target is set first because RunAssignedAwardsReport starts the report.
    crAssignedAwardsReport->SetOutputTarget(outputTarget);
    RunAssignedAwardsReport();
}

// ---------------------------------------------------------------------------
// The lists

void dlgReportSelect1::FillScoutList()
{
    FillPersonList(QStringLiteral("Scouts"), QStringLiteral("Scout_SID"));
}

void dlgReportSelect1::FillAdultList()
{
    FillPersonList(QStringLiteral("Adults"), QStringLiteral("Adult_SID"));
}

void dlgReportSelect1::FillPersonList(const QString& table, const QString& idField)
{
    cmbScoutOrAdult->clear();
    // These placeholders line up with "<All>" at entry 0, so list entry i is element i of both
    // vectors.
    PersonSIDs = {0};
    PersonNames = {QString()};
    QStringList entries{kAll};
    RunReported([&] {
        // Only active rows are read, sorted by last name, first name and middle initial; the id
        // column is named by idField.
        dao::Recordset rs = MainDB.OpenRecordset(QStringLiteral("Select First_Name, Last_Name, MI, %1 From %2")
                                                     .arg(idField, table)
                                                 + QStringLiteral(" Where Active = 'Y' ")
                                                 + QStringLiteral(" Order by Last_Name, First_Name, MI"),
                                                 dao::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const QString first = trimmedField(rs, QStringLiteral("First_Name"));
            const QString last = trimmedField(rs, QStringLiteral("Last_Name"));
            const QString mi = trimmedField(rs, QStringLiteral("MI"));
            // Example: First "Pat", Last "Doe" and MI "J" give the entry "Doe, Pat J" and the name
            // "Pat J. Doe"; with no MI they give "Doe, Pat " and "Pat Doe".
            entries << last + QStringLiteral(", ") + first + QLatin1Char(' ') + mi;
            PersonSIDs << short(rs.Value(idField).toInt());
            PersonNames << first + QLatin1Char(' ') + (mi.isEmpty() ? QString() : mi + QStringLiteral(". ")) + last;
        }
    });
    // The entries are added only after the read, in one step, after the clear.
    cmbScoutOrAdult->addItems(entries);
    // Starts each fill on "<All>".
    cmbScoutOrAdult->setCurrentIndex(0);
}

void dlgReportSelect1::FillDenList()
{
    cmbDen->clear();
    // The same placeholders as for persons, standing for "<All>".
    DenSIDs = {0};
    DenNames = {QString()};
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ")
                                                     + QStringLiteral("Where Active = 'Y' Order by Den_Number"),
                                                 dao::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            DenSIDs << short(rs.Value(QStringLiteral("Den_SID")).toInt());
            // Den type, " Den " and number, for example "Wolf Den 3".
            DenNames << RecordFields::ShowAsText(rs.Value(QStringLiteral("Den_Type"))) + QStringLiteral(" Den ")
                            + RecordFields::ShowAsText(rs.Value(QStringLiteral("Den_Number")));
        }
    });
    // Each entry keeps its den's id as item data, which cmbDen_Click reads; "<All>" keeps 0.
    cmbDen->addItem(kAll, 0);
    // Starts at 1 to skip the "<All>" placeholder in DenNames.
    for (int i = 1; i < DenNames.size(); ++i)
        cmbDen->addItem(DenNames[i], DenSIDs.value(i));
    cmbDen->setCurrentIndex(0);
}

void dlgReportSelect1::EnableDateTo()
{
    // Only Between uses the To date.
    const bool between = cmdDateRangeOperator->currentText() == kBetween;
    txtDateTo->setEnabled(between);
    QPalette palette = txtDateTo->palette();
    // The application's Base colour while enabled and its Button colour while disabled, so a
    // disabled box looks greyed.
    palette.setColor(QPalette::Base, QApplication::palette().color(between ? QPalette::Base : QPalette::Button));
    txtDateTo->setPalette(palette);
}

// ---------------------------------------------------------------------------
// The selection and the run

void dlgReportSelect1::BuildSelection()
{
    // Both are cleared on every build, so nothing from the previous run's selection remains.
    SelectionFormula.clear();
    SelectionCaption.clear();
    const bool scouts = optScouts->isChecked();
    const QString persons = scouts ? QStringLiteral("Scouts") : QStringLiteral("Adults");
    const QString awards = scouts ? QStringLiteral("Assigned_Awards_Scouts") : QStringLiteral("Assigned_Awards_Adults");

    if (chosen(cmbScoutOrAdult)) {
        // Example: scouts with PersonSID 12 give "{Scouts.Scout_SID} = 12" and the caption "for
        // Pat J. Doe".
        SelectionFormula = QStringLiteral("{%1.%2} = %3")
                               .arg(persons, scouts ? QStringLiteral("Scout_SID") : QStringLiteral("Adult_SID"))
                               .arg(PersonSID);
        SelectionCaption = QStringLiteral("for ") + PersonNames.value(PersonIndex);
    }

    // With a person already chosen the den is joined with " and ", giving a caption such as "for
    // Pat J. Doe in Wolf Den 3"; with no person chosen it reads "for Wolf Den 3".
    if (chosen(cmbDen)) {
        const QString den = QStringLiteral("{%1.Assigned_Den_SID} = %2").arg(persons).arg(DenSID);
        if (SelectionFormula.isEmpty()) {
            SelectionFormula = den;
            SelectionCaption = QStringLiteral("for ") + DenNames.value(DenIndex);
        } else {
            SelectionFormula += QStringLiteral(" and ") + den;
            SelectionCaption += QStringLiteral(" in ") + DenNames.value(DenIndex);
        }
    }

    // The date condition: the formula takes the boxes' dates as terms, the
    // caption their texts as they stand. A needed date that is missing or no
    // date makes no condition at all.
    const QString from = dateTerm(txtDateFrom->text());
    const QString to = dateTerm(txtDateTo->text());
    const QString op = cmdDateRangeOperator->currentText();
    QString condition;
    QString words;
    // Between needs both terms; the other three operators use From only and ignore any To text.
    if (op == kSingleDate && !from.isEmpty()) {
        condition = QStringLiteral("= Date ") + from;
        words = QStringLiteral(" for Date: ") + txtDateFrom->text();
    } else if (op == kBetween && !from.isEmpty() && !to.isEmpty()) {
        condition = QStringLiteral("in Date ") + from + QStringLiteral(" to Date ") + to;
        words = QStringLiteral(" for Dates: ") + txtDateFrom->text() + QStringLiteral(" to ") + txtDateTo->text();
    } else if (op == kEqualOrGreater && !from.isEmpty()) {
        condition = QStringLiteral(">= Date ") + from;
        words = QStringLiteral(" for Date Equal to or Greater than ") + txtDateFrom->text();
    } else if (op == kEqualOrLess && !from.isEmpty()) {
        condition = QStringLiteral("<= Date ") + from;
        words = QStringLiteral(" for Date Equal to or Less than ") + txtDateFrom->text();
    }
    if (!condition.isEmpty()) {
        // Example: Single Date with the term "(2024, 03, 05)" and no other choice gives
        // "{Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 03, 05)".
        SelectionFormula += (SelectionFormula.isEmpty() ? QStringLiteral("{") : QStringLiteral(" and {")) + awards
                            + QStringLiteral(".Date_Assigned} ") + condition;
        // The words begin with a space, so with no person or den chosen the caption itself starts
        // with a space.
        SelectionCaption += words;
    }
}

void dlgReportSelect1::RunAssignedAwardsReport()
{
    BuildSelection();
    const bool scouts = optScouts->isChecked();
    const QString persons = scouts ? QStringLiteral("Scouts") : QStringLiteral("Adults");
    // Scouts use AssignedAwards.rpt and adults use AssignedAwards1.rpt.
    crAssignedAwardsReport->SetReportFile(ReportRun::LayoutPath(scouts ? QStringLiteral("/AssignedAwards.rpt")
                                                                       : QStringLiteral("/AssignedAwards1.rpt")));
    crAssignedAwardsReport->SetSetting34(true);
    // Only active persons are ever reported.
    const QString active = QStringLiteral("{%1.Active} = \"Y\"").arg(persons);
    // The active condition always comes last; with nothing chosen the filter is only
    // {Scouts.Active} = "Y" or its Adults form.
    crAssignedAwardsReport->SetRecordFilter(SelectionFormula.isEmpty() ? active
                                                                       : SelectionFormula + QStringLiteral(" and ")
                                                                             + active);
    // With nothing chosen the caption is empty, so the heading is empty and the title is just
    // "Assigned Awards ".
    crAssignedAwardsReport->SetReportHeading(SelectionCaption);
    ReportRun::StartTitled(crAssignedAwardsReport, QStringLiteral("Assigned Awards ") + SelectionCaption);
}
