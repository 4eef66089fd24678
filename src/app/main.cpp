// Builds the state and the main window, runs the start-up and the event loop.
#include "model/app_state.h"
#include "platform/qt_prompts.h"
#include "workspace_windows/about_window.h"
#include "workspace_windows/main_window.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto state = std::make_unique<orrelwick::AppState>();
    state->AppPath = QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();

    orrelwick::QtPrompts prompts;
    orrelwick::QtEventPump pump;
    orrelwick::QtClipboard clipboard;
    orrelwick::frmMain window(*state, prompts, pump, clipboard);
    prompts.SetParent(&window);
    if (!window.Form_Load())
        return 0;
    window.show();
    // The splash stays in front of the window it announces.
    if (orrelwick::frmAbout* splash = window.AboutWindow(); splash && splash->isVisible())
        splash->raise();
    return app.exec();
}
