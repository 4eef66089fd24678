// Placeholder until the main window lands: builds the state and runs an empty event loop.
#include "model/app_state.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto state = std::make_unique<orrelwick::AppState>();
    QMainWindow window;
    window.setWindowTitle("Orrelwick");
    window.show();
    return app.exec();
}
