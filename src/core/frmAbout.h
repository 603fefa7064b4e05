#pragma once
// The About window.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QLabel* Label1;
    QFrame* Frame1;
    QPushButton* cmdOk;

    // The small picture of picIcon (also the program's window icon).
    static QPixmap MakeIcon(int size = 32);

private:
    void Form_Load();
};
