/*
 * A modal camera dialog: it shows the camera's preview in a fixed 242 x 184 frame with OK and
 * Cancel. OK starts an asynchronous grab and disables both buttons. When the frame arrives,
 * grabbed() saves it as a BMP at capture_path_ and accepts. Every way out goes through done(),
 * which closes the camera. The grabbing_ flag, which accept() sets and done() clears on a reject,
 * drops a frame that arrives after the dialog was left another way.
 */
#include "emulator/orbel_client_camera.h"

#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "emulator/orbel_dialog_buttons.h"
#include "gui/orbel_dialog_keys.h"

orbel_client_camera::orbel_client_camera(std::unique_ptr<vux_le_camera> camera, const QString& capture_path,
                                         QWidget* parent)
    : QDialog(parent), camera_(std::move(camera)), capture_path_(capture_path) {
    setObjectName("148");
    setWindowTitle(QStringLiteral("拍照"));
    auto* view = new QFrame(this);
    view->setObjectName("1080");
    view->setFixedSize(242, 184);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view, 0, Qt::AlignHCenter);
    layout->addLayout(orbel_dialog_buttons(this));
    orbel_dialog_keys::install(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Found by object name once the buttons are laid out; accept() and grabbed() dereference both,
    // so the buttons must carry these names.
    ok_ = findChild<QPushButton*>("1");
    cancel_ = findChild<QPushButton*>("2");
    camera_->preview(view);
}

orbel_client_camera::~orbel_client_camera() {
    grabbing_ = false;
    camera_->close();
}

void orbel_client_camera::accept() {
    // A second OK while a grab is still waiting does nothing.
    if (grabbing_) return;
    grabbing_ = true;
    // The old capture goes first, so a grab that yields nothing leaves no file for the caller to
    // mistake for this one.
    QFile::remove(capture_path_);
    ok_->setEnabled(false);
    cancel_->setEnabled(false);
    camera_->grab([this](QImage frame) { grabbed(frame); });
}

void orbel_client_camera::grabbed(const QImage& frame) {
    if (!grabbing_) return;  // the dialog was left another way meanwhile
    grabbing_ = false;
    // A null frame writes nothing, and the file removed in accept() stays absent.
    if (!frame.isNull()) frame.save(capture_path_, "BMP");
    camera_->close();
    ok_->setEnabled(true);
    cancel_->setEnabled(true);
    // This goes through done(Accepted), which leaves grabbing_ as it is and closes the camera
    // again.
    QDialog::accept();
}

void orbel_client_camera::done(int result) {
    // Escape, the title bar's close and reject all come here: the camera
    // stops on every way out, and a grab still waiting is dropped.
    if (result != QDialog::Accepted) grabbing_ = false;
    camera_->close();
    QDialog::done(result);
}
