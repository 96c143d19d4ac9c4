#include "gui/orbel_ui.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <iterator>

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

// Qt's own chooser sizes its columns for English sizes and dates ("128.88
// GB", "10/29/81 02:02PM"): in Chinese ("1,023.99 KiB", "2026/12/28 23:58")
// they are cut. Each column but the name takes the width its widest text
// (and its title) needs, from samples before the chooser shows and from
// the rows once a folder is read. The name column, `name_width` wide as Qt
// made it, gives way as far as it must, so that all of them fit the view.
void fit_columns(QTreeView* view, int name_width) {
    QHeaderView* header = view->header();
    const QAbstractItemView* items = view;  // its column hint is public there
    const QLocale locale;
    const QFontMetrics metrics(view->font());
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QString samples[] = {QString(), locale.formattedDataSize(qint64(1023) * 1024 + 1013), QString(),
                               locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat)};
    int others = 0;
    for (int column = 1; column < header->count(); ++column) {
        const QString sample = column < int(std::size(samples)) ? samples[column] : QString();
        const int wanted = std::max({items->sizeHintForColumn(column), header->sectionSizeHint(column),
                                     sample.isEmpty() ? 0 : metrics.horizontalAdvance(sample) + margin});
        if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
        others += header->sectionSize(column);
    }
    const int least = std::max(header->sectionSizeHint(0), metrics.horizontalAdvance(QLatin1Char('w')) * 12);
    header->resizeSection(0, std::max(least, std::min(name_width, view->viewport()->width() - others)));
}

// The places on the chooser's left (the computer, the home folder) shown
// whole: the list takes the width its widest entry needs, and the chooser
// grows by as much, so the files keep theirs.
void fit_places(QFileDialog& dialog) {
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    const QAbstractItemView* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!splitter || !places || splitter->count() != 2) return;
    QList<int> sizes = splitter->sizes();
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth();
    if (sizes[0] >= wanted) return;
    const int more = wanted - sizes[0];
    dialog.resize(dialog.width() + more, dialog.height());
    sizes[0] = wanted;
    splitter->setSizes(sizes);
}

// Runs a chooser (Qt's own, when the platform has none) and gives the file chosen; empty when cancelled.
QString chosen_file(QFileDialog& dialog) {
    dialog.setProxyModel(new orbel_chooser_model(&dialog));
    fit_places(dialog);
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const int name_width = view->header()->sectionSize(0);
        fit_columns(view, name_width);
        if (auto* files = qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel()))
            QObject::connect(
                files, &QFileSystemModel::directoryLoaded, view, [view, name_width] { fit_columns(view, name_width); },
                Qt::QueuedConnection);
    }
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
