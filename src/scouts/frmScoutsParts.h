#pragma once
// Pieces shared by the scout window's source files (frmScouts.cpp: the window,
// its list, filters and navigation; frmScoutsRecord.cpp: the record's fields,
// display and save; frmScoutsAwards.cpp: the award page). Internal to them.

#include "core/ListWindow.h"
#include "core/RecordWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <QVariant>

namespace ScoutWindow {

using namespace ListWindow;
using namespace RecordControls;

inline QCheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A check box that tells a change of its value made by the user (a click, the
// Space key) from a value the program sets: `*byUser` is up while the user's
// change runs the box's change handling, and down again after it.
class UserCheckBox : public QCheckBox {
public:
    UserCheckBox(QWidget* parent, const char* name, const QString& caption, bool* byUser)
        : QCheckBox(caption, parent)
        , byUser_(byUser)
    {
        setObjectName(QLatin1String(name));
    }

protected:
    void nextCheckState() override
    {
        // The flag lives in the window that owns the box; the handling may
        // show a dialog, during which the window could go.
        const QPointer<QCheckBox> self(this);
        *byUser_ = true;
        QCheckBox::nextCheckState();
        if (self)
            *byUser_ = false;
    }

private:
    bool* byUser_;
};

inline QComboBox* yesNoList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    return c;
}

} // namespace ScoutWindow
