/*
 * Host side and dialog side of the find exchange. FindRequests keeps two flags, and setting either
 * one clears the other. ShowFindDialog shows the dialog modally, watches the host through a
 * QPointer, runs the save prompt and then reads the flags. FindConditions builds two parallel
 * lists, the condition texts and their bound values, joined into one WHERE clause. FindDialog sets
 * the host's flags from its buttons; its answered_ field keeps a later reject from overwriting an
 * answer already given with Cancel.
 */
#include "core/FindProtocol.h"

#include "core/RecordWindow.h"
#include "core/Windows.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------
// Host side

void FindRequests::SetFind(bool flag)
{
    FindRequested = flag;
    // Clearing the other flag keeps at most one of the two true.
    SelectAllRequested = false;
}

void FindRequests::SetSelectAll(bool flag)
{
    SelectAllRequested = flag;
    FindRequested = false;
}

FindAnswer FindRequests::Answer() const
{
    if (FindRequested)
        return FindAnswer::Find;
    if (SelectAllRequested)
        return FindAnswer::SelectAll;
    return FindAnswer::None;
}

FindAnswer ShowFindDialog(const QString& dialogName, QWidget* owner, const FindRequests& requests,
                          const std::function<bool()>& promptSave)
{
    // The QPointer becomes null if the host is deleted while the modal dialog runs.
    const QPointer<QWidget> host(owner);
    Windows::Show(dialogName, owner);
    // The host can have been closed while its dialog was open: nothing of it
    // is read then.
    if (!host)
        return FindAnswer::None;
    if (promptSave && !promptSave())
        return FindAnswer::None;
    return requests.Answer();
}

namespace {

// Leading and trailing blanks off (blanks only, as typed into a box).
QString trimBlanks(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    // Only spaces are trimmed, not tabs: "  Smi " becomes "Smi".
    while (first < last && s.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && s.at(last - 1) == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}

} // namespace

void FindConditions::StartsWith(const QString& field, const QString& criterion)
{
    // The empty test is on the untrimmed text, so a criterion of only blanks still adds a
    // condition, with the pattern "*".
    if (criterion.isEmpty())
        return;
    conditions_ << field + QStringLiteral(" Like ?");
    // Example: "Smi " gives the pattern "Smi*", bound as a parameter and never pasted into the SQL
    // text.
    params_ << QVariant(trimBlanks(criterion) + QLatin1Char('*'));
}

void FindConditions::Equals(const QString& field, const QVariant& value)
{
    // Going through Add keeps the condition and parameter lists in step.
    Add(field + QStringLiteral(" = ?"), value);
}

void FindConditions::Add(const QString& condition, const QVariant& value)
{
    conditions_ << condition;
    params_ << value;
}

QString FindConditions::WhereClause() const
{
    if (conditions_.isEmpty())
        return QString();
    // Example: "Name Like ?" and "DenID = ?" give " Where Name Like ? and DenID = ?".
    return QStringLiteral(" Where ") + conditions_.join(QStringLiteral(" and "));
}

void ShowNoMatch(const QString& message)
{
    MsgBox(message, vbOKOnly, NoDataFoundTitle);
}

int PositionAfterNoMatch(int remembered, int count)
{
    if (count <= 0)
        return 0;
    // Examples: remembered 2 with count 5 gives 2; remembered 7 or 0 with count 5 gives 5; any
    // remembered value with count 0 gives 0.
    if (remembered >= 1 && remembered <= count)
        return remembered;
    return count;
}

int ReturnToPosition(RecordNavigator& nav, int remembered)
{
    const int position = PositionAfterNoMatch(remembered, nav.Count);
    // An empty set is left untouched: no position is set and no move is made.
    if (position == 0)
        return 0;
    nav.SetPosition(position);
    nav.MoveToPosition(position);
    return position;
}

// ---------------------------------------------------------------------------
// Dialog side

FindDialog::FindDialog(const QString& hostName, QWidget* parent)
    : QDialog(parent)
    , hostName_(hostName)
{
    cmdFind = RecordControls::Button(this, "cmdFind", QStringLiteral("&Find"));
    cmdSelectAll = RecordControls::Button(this, "cmdSelectAll", QStringLiteral("&Select All"));
    cmdCancel = RecordControls::Button(this, "cmdCancel", QStringLiteral("&Cancel"));
    // Enter presses Find, and only while it is enabled, unless another
    // button has the focus: then Enter presses that one.
    cmdFind->setDefault(true);
    // Find stays off until a criteria control calls EnableFind, so Enter cannot search before
    // something has been typed.
    cmdFind->setEnabled(false);

    connect(cmdFind, &QPushButton::clicked, this, &FindDialog::cmdFind_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &FindDialog::cmdSelectAll_Click);
    // Cancel goes through reject, the same path as Esc and closing by the frame.
    connect(cmdCancel, &QPushButton::clicked, this, &FindDialog::reject);
}

FindHost* FindDialog::Host() const
{
    // The dynamic_cast gives nullptr when the loaded window does not implement FindHost, and each
    // caller then skips the host call.
    return dynamic_cast<FindHost*>(Windows::Load(hostName_));
}

void FindDialog::EnableFind()
{
    cmdFind->setEnabled(true);
}

QBoxLayout* FindDialog::ButtonColumn()
{
    // The layout has no parent until the subclass installs it; the buttons themselves are already
    // the dialog's children.
    auto* column = new QVBoxLayout;
    column->addWidget(cmdFind);
    column->addWidget(cmdSelectAll);
    column->addWidget(cmdCancel);
    column->addStretch(1);
    return column;
}

void FindDialog::cmdFind_Click()
{
    // Marked answered before accept, so a later reject cannot overwrite this answer with Cancel.
    answered_ = true;
    // The criteria are handed over before SetFind(true), so the host holds them by the time it
    // reads the find flag.
    HandOverCriteria();
    if (FindHost* host = Host())
        host->SetFind(true);
    accept();
}

void FindDialog::cmdSelectAll_Click()
{
    answered_ = true;
    if (FindHost* host = Host())
        host->SetSelectAll(true);
    accept();
}

void FindDialog::reject()
{
    // Cancel is sent at most once, and only when neither Find nor Select All has answered.
    if (!answered_) {
        answered_ = true;
        if (FindHost* host = Host())
            host->SetFind(false);
    }
    QDialog::reject();
}
