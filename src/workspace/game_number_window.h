#pragma once
// The game number window: one text box, no buttons; closing it in any way stores the number.

#include "model/app_state.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;

namespace orrelwick {

// The game number a closed window stores: the leading number of the trimmed text, rounded
// halves to even; a number outside 0..255 keeps `current`.
std::uint8_t GameNumberFromText(const std::string& text, std::uint8_t current);

class frmGameNum : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is disabled while this window is open.
    frmGameNum(AppState& state, QWidget* mainWindow);

    QLabel* Label1 = nullptr;
    QLineEdit* txtGameNum = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();

    AppState& state_;
    QWidget* mainWindow_;
};

} // namespace orrelwick
