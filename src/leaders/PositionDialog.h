#pragma once
// What the two dialogs of the adult window's positions share
// (dlgAddDenLeaderAsign adds a position, dlgAddDenLeaderAsignEdit changes
// one): a modal dialog with a fixed frame and no default or cancel button
// (Enter and Esc press nothing), the adult window they work for, and their
// lists: dens that the adult holds no position in, and titles with their
// sort ranks. All their combo boxes accept typed text; only the user's pick
// from a list chooses an entry, and a choice holds while the box shows that
// entry's text.

#include "platform/dao/Dao.h"

#include <QDialog>
#include <QVector>

class EventCombo;
class QPushButton;
class frmAdults;

class PositionDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

    // The width in pixels that shows the whole caption in the title bar.
    int CaptionWidth() const;

protected:
    PositionDialog(const char* name, const QString& caption, QWidget* parent);

    // The program's one adult window.
    static frmAdults* Adults();

    // An editable combo box whose typed texts stay as typed; `picked`
    // follows the user's picks from its list.
    EventCombo* Combo(const char* name, int* picked);
    // The index of the entry the user picked from `combo`'s list while the
    // box still shows that entry's text; -1 otherwise.
    static int Chosen(const EventCombo* combo, int picked);

    // The active dens that adult `adultSID` holds no den position in, in the
    // order `order` (" Order By Den_Number" or none): their texts into
    // `combo` (the text shown stays), their ids into `sids`. Returns the
    // number of dens.
    static int FillDens(EventCombo* combo, QVector<int>& sids, int adultSID, const QString& order);
    // The titles of `sql` (field `titleField`) into `combo`, their ranks into
    // `ranks` (100 where Sort_Order is empty). Returns the number of titles.
    static int FillTitles(EventCombo* combo, QVector<int>& ranks, const QString& sql, const QString& titleField);

    void keyPressEvent(QKeyEvent* event) override;
    // Opens wide enough for its whole caption in the title bar.
    void showEvent(QShowEvent* event) override;
};
