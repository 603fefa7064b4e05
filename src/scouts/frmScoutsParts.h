#pragma once
// Pieces shared by the scout window's source files (frmScouts.cpp: the window,
// its list, filters and navigation; frmScoutsRecord.cpp: the record's fields,
// display and save; frmScoutsAwards.cpp: the award page). Internal to them.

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

inline const QString kAll = QStringLiteral("<All>");

// Trailing blanks off, as the list entries are written.
inline QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

inline QString ltrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// --- Controls of the window's layout ----------------------------------------

inline QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

using RecordControls::Button;

inline QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

inline QCheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

inline QGroupBox* frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

inline QLabel* label(QWidget* parent, const QString& caption, const char* name = nullptr)
{
    auto* l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

inline QComboBox* yesNoList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    return c;
}

inline EventCombo* editableCombo(QWidget* parent, const char* name)
{
    auto* c = new EventCombo(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // Typed texts stay as typed: no completion from the entries.
    c->setCompleter(nullptr);
    return c;
}

// A text box with its caption to its left, in a grid row.
inline void addRow(QGridLayout* g, int row, int col, const QString& caption, QWidget* w, int span = 1)
{
    g->addWidget(new QLabel(caption), row, col);
    g->addWidget(w, row, col + 1, 1, span);
}

} // namespace ScoutWindow
