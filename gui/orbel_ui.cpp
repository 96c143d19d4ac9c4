#include "gui/orbel_ui.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>

#include "gui/orbel_strings.h"

orbel_ui::~orbel_ui() = default;

namespace {

// Qt's own file chooser writes sizes and dates in the system's locale; the
// client's chooser writes them in the client's (its default locale), as it
// writes everything else.
class orbel_chooser_model final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        enum column { size = 1, date_modified = 3 };
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != size && index.column() != date_modified))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == date_modified)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
    }
};

// Runs a chooser (Qt's own, when the platform has none) and gives the file chosen; empty when cancelled.
QString chosen_file(QFileDialog& dialog) {
    dialog.setProxyModel(new orbel_chooser_model(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

class orbel_desktop_ui final : public orbel_ui {
public:
    void message(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, orbel_string(orbel_ids_app_name), text, QMessageBox::Ok);
    }
    bool question(QWidget* parent, const QString& text) override {
        return QMessageBox::question(parent, orbel_string(orbel_ids_app_name), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    QString save_file_name(QWidget* parent, const QString& default_suffix, const QString& filter,
                           const QString& title) override {
        QFileDialog dialog(parent, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(default_suffix);
        dialog.setFileMode(QFileDialog::AnyFile);
        return chosen_file(dialog);
    }
    QString open_file_name(QWidget* parent, const QString& filter, const QString& title) override {
        QFileDialog dialog(parent, title, QString(), filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return chosen_file(dialog);
    }
    std::optional<int> choose_color(QWidget* parent, int initial) override {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgb(QRgb(initial & 0xFFFFFF)), parent);
        if (!chosen.isValid()) return std::nullopt;
        return int(chosen.rgb() & 0xFFFFFF);
    }
    bool open_url(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

orbel_ui* current_ui = nullptr;

}  // namespace

orbel_ui& orbel_get_ui() {
    static orbel_desktop_ui desktop;
    return current_ui ? *current_ui : desktop;
}

void orbel_set_ui(orbel_ui* ui) { current_ui = ui; }

QString orbel_web_page_failed_text(const QUrl& url) {
    return QStringLiteral("无法打开网页，请在浏览器中打开以下地址：\n%1").arg(url.toString());
}

void orbel_open_web_page(QWidget* parent, const QUrl& url) {
    orbel_ui& ui = orbel_get_ui();
    if (!ui.open_url(url)) ui.message(parent, orbel_web_page_failed_text(url));
}
