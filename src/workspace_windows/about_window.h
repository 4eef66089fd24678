#pragma once
// The about window: the program's name picture and a few lines about it. Shown as the splash
// at start-up and from Help > About; a click anywhere on it closes it, except while the
// start-up loads the last map ("Please wait... Pre-Loading Map..." shows).

#include <QWidget>

#include <string>

class QFrame;
class QLabel;
class QLineEdit;

namespace orrelwick {

class frmAbout : public QWidget {
    Q_OBJECT

public:
    explicit frmAbout(const std::string& appPath, QWidget* parent = nullptr);

    void Form_Load();
    void Form_Unload(int& Cancel);

    // The start-up shows and hides the "Please wait" line around its load of the last map.
    void SetPleaseWaitVisible(bool visible);
    bool PleaseWaitVisible() const;

    QFrame* Frame1 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtPleaseWait = nullptr;

public slots:
    void Frame1_Click() { close(); }
    void Label1_Click() { close(); }
    void Label2_Click() { close(); }
    void Label3_Click() { close(); }
    void Label4_Click() { close(); }
    void Picture1_Click() { close(); }
    void txtPleaseWait_Change() { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string appPath_;
    bool pleaseWaitShown_ = false;
};

} // namespace orrelwick
