/*
 * Pages of the contact sheet, one per table kind, each editing an orbel_contact_table and
 * redrawing it into a list. The kind records give each page its ids, texts and row limit: 100
 * members, 50 waiters, 10 managers. Adding through the dialog, importing a file and deleting each
 * change table_ first, then rebuild the whole list with show_rows, which also restores the
 * selection. export_to later passes the changed entries to the site update. The shared remember
 * flag is read and written back by each add dialog.
 */
#include "client/contacts/orbel_contact_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "client/common/orbel_resources.h"
#include "client/contacts/orbel_add_contact.h"
#include "client/contacts/orbel_add_file.h"
#include "client/controls/orbel_list_control.h"
#include "client/controls/orbel_tool_tips.h"
#include "client/start/orbel.h"
#include "gui/orbel_text.h"
#include "gui/orbel_ui.h"

const orbel_contact_page::kind orbel_contact_member::page{
    "139", "成员", "1027", "添加成员", "1099", "1007", "删除成员", "1011", 100, "成员总数不能超过%d个。"};
const orbel_contact_page::kind orbel_contact_waiter::page{
    "140", "服务员", "1089", "添加服务员", "1101", "1092", "删除服务员", "1088", 50, "服务员总数不能超过%d个。"};
const orbel_contact_page::kind orbel_contact_manager::page{
    "141", "管理员", "1056", "添加管理员", "1100", "1026", "删除管理员", "1052", 10, "管理员总数不能超过%d个。"};

namespace {
QPushButton* button(QWidget* parent, const char* id, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(id));
    return b;
}

// A missing resource gives an empty icon rather than an error.
QIcon icon_of(int id) {
    std::unique_ptr<orbel_image> image = orbel_load_png_resource(id);
    return image ? QIcon(image->pixmap()) : QIcon();
}

QString to_qstring(const vux_unicode& u) { return QString::fromUtf16(u.units(), u.length()); }
vux_unicode to_unicode(const QString& s) {
    return vux_unicode(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}
}  // namespace

orbel_contact_page::orbel_contact_page(const kind& k, int32_t& remember_contacts, QWidget* parent)
    : QWidget(parent), kind_(k), remember_(remember_contacts), table_(k.limit) {
    setObjectName(QLatin1String(k.id));
    list_ = new orbel_list_control(this);
    list_->setObjectName(QLatin1String(k.list_id));
    list_->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("手机号或邮箱")});
    list_->setColumnWidth(0, 100);
    list_->setColumnWidth(1, 160);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setIconSize(QSize(16, 16));
    // Focusing the page focuses its list, where its first row is selected.
    setFocusProxy(list_);
    icons_[0] = icon_of(orbel_res_list_member);
    icons_[1] = icon_of(orbel_res_list_contact);
    auto* add = button(this, k.add_id, k.add_text);
    auto* import = button(this, k.import_id, "文件导入");
    delete_ = button(this, k.delete_id, k.delete_text);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(import);
    buttons->addWidget(delete_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    tips_ = new orbel_tool_tips(this);
    tips_->set_active(orbel_hints_off() == 0);
    tips_->add(import,
               QStringLiteral("　每行一个联系人：姓名，空格或逗号，手机号或电子邮箱。支持UTF-16、UTF-8和GBK编码。"));
    connect(add, &QPushButton::clicked, this, &orbel_contact_page::on_add);
    connect(import, &QPushButton::clicked, this, &orbel_contact_page::on_import);
    connect(delete_, &QPushButton::clicked, this, &orbel_contact_page::on_delete);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &orbel_contact_page::check_buttons);
    check_buttons();
}

QString orbel_contact_page::limit_message() const { return QString::asprintf(kind_.limit_message, kind_.limit); }

void orbel_contact_page::fill(const vux_desktop_contact& table) {
    table_.fill(table);
    // Selects the first row after filling. An empty table selects nothing, because show_rows skips
    // indices out of range.
    show_rows(0);
}

bool orbel_contact_page::export_to(vux_desktop_contact& target) const {
    const int32_t before = target.entry_count();
    vux_desktop_contact::export_changed(table_.holder(), target);
    // Change is judged by growth in target's entry count.
    return target.entry_count() > before;
}

void orbel_contact_page::show_rows(int select) { show_rows(std::vector<int>{select}); }

void orbel_contact_page::show_rows(const std::vector<int>& selected) {
    list_->clear();
    for (const orbel_contact_table::row& r : table_.rows()) {
        const int row = list_->insert_row(list_->topLevelItemCount(), to_qstring(r.name).toUtf8().constData());
        list_->set_text(row, r.shown);
        list_->set_key(r.key, row);
        // Only icon value 1 gets the second icon; every other value shows the first.
        list_->topLevelItem(row)->setIcon(0, icons_[r.icon == 1 ? 1 : 0]);
    }
    bool current = false;
    // Out-of-range indices are skipped. The first valid one becomes current without changing the
    // selection: with four rows, {5, 2} selects row 2 and makes it current.
    for (int select : selected) {
        if (select < 0 || select >= list_->topLevelItemCount()) continue;
        list_->topLevelItem(select)->setSelected(true);
        if (!std::exchange(current, true))
            list_->setCurrentItem(list_->topLevelItem(select), 0, QItemSelectionModel::NoUpdate);
    }
    check_buttons();
}

void orbel_contact_page::check_buttons() { delete_->setEnabled(!list_->selectedItems().isEmpty()); }

void orbel_contact_page::add_pairs(const std::vector<std::pair<QString, QString>>& pairs) {
    // The selection goes through the adds one by one, as the list's own
    // would: the rows keep theirs (a new row comes last), a row an add
    // replaces goes with its selection, and when an add leaves no row
    // selected the first row is. An add that changes nothing leaves it as it
    // is. The list holds one row per key, so keys tell the rows apart.
    std::vector<vux_string> selected;
    // Remembers selected rows by key, since adds may replace rows and move them. The bound test
    // skips list rows the table no longer has.
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->isSelected() && size_t(row) < table_.rows().size())
            selected.push_back(table_.rows()[size_t(row)].key);
    bool dropped = false;
    for (const auto& [name, value] : pairs) {
        const orbel_contact_table::added outcome = table_.add_one(to_unicode(name), orbel_to_utf8(value));
        // A full page takes nothing more: the rest is not walked.
        if (outcome == orbel_contact_table::added::full) {
            dropped = true;
            break;
        }
        // Any outcome other than added or full leaves the selection as it is and moves on to the
        // next pair.
        if (outcome != orbel_contact_table::added::added) continue;
        // The new row is the last; a row it replaced had its key.
        const vux_string& key = table_.rows().back().key;
        // Example: with rows A and B selected, an add that replaces B drops B's key and A stays
        // selected. Had only B been selected, the first row's key would be chosen.
        selected.erase(std::remove(selected.begin(), selected.end(), key), selected.end());
        if (selected.empty()) selected.push_back(table_.rows().front().key);
    }
    // Maps the kept keys back to row indices in table order for show_rows.
    std::vector<int> rows;
    for (size_t row = 0; row < table_.rows().size(); ++row)
        if (std::find(selected.begin(), selected.end(), table_.rows()[row].key) != selected.end())
            rows.push_back(int(row));
    show_rows(rows);
    // The message comes after the redraw, so the list already shows what was kept.
    if (dropped) orbel_get_ui().message(this, limit_message());
}

void orbel_contact_page::on_add() {
    // A full table refuses before the dialog opens.
    if (table_.full()) {
        orbel_get_ui().message(this, limit_message());
        return;
    }
    orbel_add_contact dialog(remember_ != 0, book_, this);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The box state is written back even on Cancel, so the next dialog starts from it.
    remember_ = dialog.remember() ? 1 : 0;
    if (!ok) return;
    // Picked rows take precedence over the typed fields and are not stored in the book.
    if (!dialog.picked().empty()) return add_pairs(dialog.picked());
    dialog.remember_typed();
    // The name is trimmed and the value upper-cased, as in ok_allowed's test.
    add_pairs({{dialog.name().trimmed(), dialog.value().toUpper()}});
}

void orbel_contact_page::on_import() {
    const QString path =
        orbel_get_ui().open_file_name(this, QStringLiteral("文本文件(*.txt)"), QStringLiteral("文件导入"));
    if (path.isEmpty()) return;
    orbel_textfile file;
    const orbel_import_error error = orbel_import_file(path, file);
    if (error != orbel_import_error::none) {
        if (error != orbel_import_error::unopened) orbel_get_ui().message(this, orbel_import_message(error));
        return;
    }
    orbel_add_file preview(orbel_import_preview(file), this);
    if (preview.exec() != QDialog::Accepted) return;
    std::vector<std::pair<QString, QString>> pairs;
    for (const orbel_textfile::pair& p : file.pairs())
        pairs.emplace_back(to_qstring(p.name), QString::fromUtf8(p.value.data(), p.value.length()));
    add_pairs(pairs);
}

void orbel_contact_page::on_delete() {
    std::vector<int> selected;
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->isSelected()) selected.push_back(row);
    if (selected.empty()) return;
    // delete_rows returns the rows to select afterwards, and show_rows applies them.
    show_rows(table_.delete_rows(selected));
}
