#pragma once
// The help window: a fixed notice on where help can be had.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class dlgHelp : public QDialog {
    Q_OBJECT
public:
    explicit dlgHelp(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdClose;

    // The notice of Label2.
    static QString HelpText();
};
