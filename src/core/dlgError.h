#pragma once
// The error window: shows the error being reported (ErrMessage and the four
// detail variables of Module1) and writes it to the application event log.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class dlgError : public QDialog {
    Q_OBJECT
public:
    explicit dlgError(QWidget* parent = nullptr);

    QTabWidget* SSIndexTab1;
    QGroupBox* Frame2;
    QPlainTextEdit* txtErrorText;
    QPushButton* cmdOk;
    QGroupBox* Frame1;
    QLineEdit* txtErrorType;
    QLineEdit* txtErrorNumber;
    QLineEdit* txtErrorSource;
    QPlainTextEdit* txtErrorDescription;

private:
    void Form_Load();
};

// Writes the entry of the error being reported to the application event log.
void WriteErrorLogEntry();
