/*
 * Holds what the two position dialogs share. The constructor makes Save and Cancel. Combo ties
 * each combo box to an int the subclass owns, and Chosen later checks that int against the box's
 * shown text before a save. FillDens and FillTitles fill a combo and a vector together, so entry k
 * of each belongs together. showEvent sets the frame's least width, and keyPressEvent mutes Enter
 * and Esc.
 */
#include "leaders/PositionDialog.h"

#include "core/ListWindow.h"
#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "core/Windows.h"
#include "leaders/frmAdults.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QStyle>


PositionDialog::PositionDialog(const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    cmdSave = RecordControls::Button(this, "cmdSave", QStringLiteral("&Save"));
    cmdCancel = RecordControls::Button(this, "cmdCancel", QStringLiteral("&Cancel"));
}

frmAdults* PositionDialog::Adults()
{
    return Windows::Find<frmAdults>(QStringLiteral("frmAdults"));
}

EventCombo* PositionDialog::Combo(const char* name, int* picked)
{
    EventCombo* c = RecordControls::EditableCombo(this, name);
    c->setMinimumContentsLength(18);
    // activated fires only on a user's pick, not on ReplaceItems or setCurrentIndex, so *picked
    // records user picks alone. The int behind picked must live as long as the combo.
    connect(c, &QComboBox::activated, this, [picked](int index) { *picked = index; });
    return c;
}

int PositionDialog::Chosen(const EventCombo* combo, int picked)
{
    // Example: the user picks entry 2, "Cubmaster", then types "Cubmaster2". The texts now differ,
    // so -1 is returned and the pick no longer counts.
    if (picked < 0 || picked >= combo->count() || combo->itemText(picked) != combo->currentText())
        return -1;
    return picked;
}

int PositionDialog::FillDens(EventCombo* combo, QVector<int>& sids, int adultSID, const QString& order)
{
    ListWindow::DenList dens;
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select Den_SID, Den_Number, Den_Type  From  Dens  Where Den_SID not in (   Select Den_SID "
                           "from Leader_Den_Assignments  Where Adult_SID = ? )  and Active = 'Y' ")
                + order,
            dao::dbOpenDynaset, {adultSID});
        dens = ListWindow::ReadDens(rs);
    });
    // If the query fails, dens stays empty, so sids is emptied and 0 is returned.
    sids = dens.SIDs;
    combo->ReplaceItems(dens.Texts, dens.SIDData());
    return int(dens.Texts.size());
}

int PositionDialog::FillTitles(EventCombo* combo, QVector<int>& ranks, const QString& sql, const QString& titleField)
{
    QStringList titles;
    // Cleared before the query, so that after a failed query ranks and the combo's entries are
    // both empty and stay index for index.
    ranks.clear();
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(sql);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            titles << RecordFields::Text(rs.Value(titleField));
            const QVariant rank = rs.Value(QStringLiteral("Sort_Order"));
            ranks << (rank.isNull() || rank.toString().isEmpty() ? 100 : rank.toInt());
        }
    });
    combo->ReplaceItems(titles);
    return int(titles.size());
}

int PositionDialog::CaptionWidth() const
{
    // The title bar's text (bold as window managers draw it) and room for
    // its icon and its buttons on either side.
    QFont bold = font();
    bold.setBold(true);
    // Example: a title 200 pixels wide in bold and a title-bar height of 20 give 200 + 6 × 20 =
    // 320 pixels.
    return QFontMetrics(bold).horizontalAdvance(windowTitle())
           + 6 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

void PositionDialog::showEvent(QShowEvent* event)
{
    // The dialog takes the size its layout gives: a strut as wide as the
    // caption keeps the layout from giving less.
    if (layout() && !findChild<QWidget*>(QStringLiteral("captionStrut"))) {
        auto* strut = new QWidget(this);
        strut->setObjectName(QStringLiteral("captionStrut"));
        strut->setFixedSize(CaptionWidth(), 0);
        layout()->addWidget(strut);
    }
    QDialog::showEvent(event);
}

void PositionDialog::keyPressEvent(QKeyEvent* event)
{
    // No default and no cancel button: Enter and Esc press nothing.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepting these keys here stops QDialog's own handling, which would reject on Esc and
        // press an autodefault button on Enter.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
