/*
 * Builds the about window and decides when it may close. A mouse release on a part reaches
 * eventFilter, which calls that part's click handler; the handler calls close, and closeEvent lets
 * Form_Unload object. Form_Unload objects while pleaseWaitShown_ is set, so
 * SetPleaseWaitVisible(false) has to come before a close that must succeed.
 */
#include "workspace_windows/about_window.h"

#include "platform/form_unload.h"
#include "workspace_windows/tile_atlas.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include <utility>

namespace orrelwick {

// The name picture is not loaded here: the caller runs Form_Load afterwards.
frmAbout::frmAbout(const std::string& appPath, QWidget* parent)
    : QWidget(parent, Qt::Window), appPath_(appPath)
{
    setWindowTitle(QStringLiteral("About the Orrelwick"));
    auto* outer = new QVBoxLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(Frame1);

    auto* layout = new QVBoxLayout(Frame1);
    Picture1 = new QLabel(Frame1);
    Picture1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Orrelwick"), Frame1);
    Label2 = new QLabel(QStringLiteral("Version 1.0"), Frame1);
    Label3 = new QLabel(QStringLiteral("2026"), Frame1);
    Label4 = new QLabel(QStringLiteral("A map keeper for players of Vorne."), Frame1);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label1->setFont(big);
    txtPleaseWait = new QLineEdit(QStringLiteral("Please wait... Pre-Loading Map..."), Frame1);
    txtPleaseWait->setReadOnly(true);
    txtPleaseWait->setAlignment(Qt::AlignCenter);
    // Wide enough for the whole text, with 24 pixels to spare for the frame and margins.
    txtPleaseWait->setMinimumWidth(txtPleaseWait->fontMetrics().horizontalAdvance(txtPleaseWait->text()) + 24);
    // The line has its place from the start, so that the window keeps its size and layout
    // when the line comes and goes.
    QSizePolicy keepsPlace = txtPleaseWait->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    txtPleaseWait->setSizePolicy(keepsPlace);
    txtPleaseWait->setVisible(false);
    for (QWidget* part : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Label1),
                          static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                          static_cast<QWidget*>(Label4), static_cast<QWidget*>(txtPleaseWait)}) {
        layout->addWidget(part, 0, Qt::AlignHCenter);
        part->installEventFilter(this);
    }
    Frame1->installEventFilter(this);
    // Connected after the text was set; from here on a change of the text asks the window to
    // close.
    connect(txtPleaseWait, &QLineEdit::textChanged, this, &frmAbout::txtPleaseWait_Change);
}

void frmAbout::Form_Load()
{
    // Without a readable file the label stays empty.
    const QImage name = LoadPictureFile(appPath_ + "/graphics/orrelwick.gif");
    if (!name.isNull())
        Picture1->setPixmap(QPixmap::fromImage(name));
}

void frmAbout::SetPleaseWaitVisible(bool visible)
{
    // Kept apart from the widget's own visibility, which is false whenever the window itself is
    // hidden.
    pleaseWaitShown_ = visible;
    txtPleaseWait->setVisible(visible);
    // Painted now: the load that follows lets no paint event through.
    repaint();
}

bool frmAbout::PleaseWaitVisible() const { return pleaseWaitShown_; }

void frmAbout::Form_Unload(int& Cancel)
{
    // The start-up's load of the last map is still running and shows its line here.
    if (pleaseWaitShown_)
        Cancel = 1;
}

void frmAbout::closeEvent(QCloseEvent* event)
{
    CloseUnlessCancelled(event, [this](int& cancel) { Form_Unload(cancel); });
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    // txtPleaseWait is watched as well but has no entry, so a release on it falls through to the
    // base class.
    const std::pair<QObject*, void (frmAbout::*)()> clicks[] = {
        {Frame1, &frmAbout::Frame1_Click}, {Picture1, &frmAbout::Picture1_Click}, {Label1, &frmAbout::Label1_Click},
        {Label2, &frmAbout::Label2_Click}, {Label3, &frmAbout::Label3_Click},     {Label4, &frmAbout::Label4_Click}};
    for (const auto& [part, handler] : clicks) {
        if (watched == part) {
            (this->*handler)();
            // True ends the event here: the part itself does not see the release.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orrelwick
