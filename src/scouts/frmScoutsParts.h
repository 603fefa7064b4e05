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

inline QComboBox* yesNoList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    return c;
}

} // namespace ScoutWindow
