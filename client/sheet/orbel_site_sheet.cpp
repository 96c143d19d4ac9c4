#include "client/sheet/orbel_site_sheet.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWizard>
#include <QWizardPage>

#include "client/contacts/orbel_contact.h"
#include "client/sheet/orbel_site_type.h"
#include "client/start/orbel.h"
#include "desktop/records/vux_desktop_site_change.h"
#include "gui/orbel_dialog_keys.h"
#include "gui/orbel_settings.h"
#include "gui/orbel_text.h"

namespace {

constexpr int32_t operation_update = 2;

// Enter and Esc never end the sheet: a slip of the finger would send the
// update or drop the edits. Held for the sheet's lifetime.
class key_guard : public QObject {
public:
    explicit key_guard(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }
    ~key_guard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != window_) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    }

private:
    QWidget* window_;
};

// A page of the sheet as a wizard page; the setup page checks itself before
// Next lets it go, and the share page ends the wizard unless the member page
// has something to ask for.
class wizard_page : public QWizardPage {
public:
    wizard_page(orbel_site_page* page, std::function<bool()> check, std::function<bool()> last = nullptr)
        : check_(std::move(check)), last_(std::move(last)) {
        setObjectName(QStringLiteral("page_") + page->objectName());
        setTitle(page->title());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
    }
    bool validatePage() override { return !check_ || check_(); }
    int nextId() const override { return last_ && last_() ? -1 : QWizardPage::nextId(); }

private:
    std::function<bool()> check_;
    std::function<bool()> last_;
};

// The run's "remember contacts" flag, which the member page's add dialog
// starts from and writes back.
int32_t& remember_contacts() {
    static int32_t without_application = 1;
    orbel* app = orbel::instance();
    return app ? app->remember_contacts : without_application;
}

// The tabbed form: OK checks the setup page first, and so does leaving it.
class tab_dialog : public QDialog {
public:
    tab_dialog(QWidget* parent, orbel_site_setup* setup) : QDialog(parent), setup_(setup) {
        tabs_ = new QTabWidget(this);
        ok_ = new QPushButton(QStringLiteral("确定"), this);
        ok_->setObjectName(QStringLiteral("1"));
        cancel_ = new QPushButton(QStringLiteral("取消"), this);
        cancel_->setObjectName(QStringLiteral("2"));
        for (QPushButton* b : {ok_, cancel_}) b->setAutoDefault(false);
        // The sheet's default button, as it looks (Enter never presses it).
        ok_->setDefault(true);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok_);
        buttons->addWidget(cancel_);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(tabs_);
        layout->addLayout(buttons);
        connect(ok_, &QPushButton::clicked, this, [this] {
            if (keep_setup()) return;
            accept();
        });
        connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
        connect(tabs_, &QTabWidget::currentChanged, this, [this](int now) {
            const int before = std::exchange(current_, now);
            if (before != tabs_->indexOf(setup_) || now == before) return;
            if (keep_setup()) current_ = tabs_->indexOf(setup_);
        });
    }
    QTabWidget* tabs() const { return tabs_; }
    // Once the pages are in.
    void start() {
        current_ = tabs_->currentIndex();
        // Tab runs from the tab bar through the page's controls to OK and
        // Cancel, as in any property sheet; the pages came in after them.
        orbel_tab_order({previousInFocusChain(), ok_, cancel_});
    }

private:
    // True when the setup page does not pass: it becomes (or stays) the
    // current page, with the message and the focus on the field.
    bool keep_setup() {
        if (!orbel_site_setup::check(setup_->get_values())) return false;
        current_ = tabs_->indexOf(setup_);
        tabs_->setCurrentWidget(setup_);
        setup_->validate();
        return true;
    }

    QTabWidget* tabs_;
    QPushButton* ok_;
    QPushButton* cancel_;
    orbel_site_setup* setup_;
    int current_ = 0;
};

}  // namespace

std::unique_ptr<vux_desktop_request_site> orbel_site_update_request(const vux_string& key,
                                                                    const vux_desktop_site& update) {
    auto request = std::make_unique<vux_desktop_request_site>();
    request->operation = operation_update;
    request->key = key;
    request->site.copy_from(update);
    return request;
}

orbel_site_sheet::values orbel_site_sheet::fill(const vux_desktop_site& site, bool from_cache,
                                                const QString& telephone) {
    return {orbel_site_setup::fill(site, from_cache, telephone), orbel_site_column::fill(site),
            orbel_site_share::fill(site)};
}

bool orbel_site_sheet::collect(const values& v, const vux_desktop_site& cached, vux_desktop_site& update) {
    // Bits the pages do not show (the service's own, or later ones) must
    // reach the service as they are, or every accept would clear them.
    update.options = cached.options & ~owned_options;
    update.columns = cached.columns & ~owned_columns;
    const bool number_changed = orbel_site_setup::collect(v.setup, cached, update);
    orbel_site_column::collect(v.column, cached, update);
    orbel_site_share::collect(v.share, update);
    if (update.options != cached.options) update.change_mask |= vux_desktop_site_change::options;
    if (update.columns != cached.columns) update.change_mask |= vux_desktop_site_change::columns;
    return number_changed;
}

orbel_site_sheet::outcome orbel_site_sheet::run(QWidget* parent, const QString& management_name, const vux_string& key,
                                                const vux_desktop_site& cached, const vux_desktop_site* template_site,
                                                bool new_site) {
    orbel_site_sheet sheet(parent, management_name, key, cached, template_site, new_site);
    outcome out;
    out.accepted = sheet.window()->exec() == QDialog::Accepted;
    if (!out.accepted) return out;
    const std::unique_ptr<vux_desktop_site> update = sheet.collect_update();
    if (update->change_mask != 0) out.request = orbel_site_update_request(key, *update);
    return out;
}

orbel_site_sheet::orbel_site_sheet(QWidget* parent, const QString& management_name, const vux_string& key,
                                   const vux_desktop_site& cached, const vux_desktop_site* template_site, bool new_site)
    : cached_(cached), wizard_(cached.name.empty()) {
    // A copy of another site has no type or member page: its contacts come
    // from the template.
    add_pages(template_site ? false : new_site);
    share_->set_key(key);
    window_->setParent(parent, window_->windowFlags());
    window_->setWindowTitle(management_name);
    window_->setModal(true);
    window_->resize(760, 540);
    new key_guard(window_.get());
    // The focus of every dialog: where it stands shows, and a control that
    // goes out of use keeps it (after 清除图片 the next Space pressed 确定).
    // Enter and Escape never reach it: the guard has them first.
    orbel_dialog_keys::install(window_.get());
    if (template_site)
        fill_from_template(*template_site);
    else
        fill_from_cache(cached);
    if (type_)
        QObject::connect(type_, &orbel_site_type::preset_chosen, window_.get(), [this](int id) { choose_preset(id); });
    // The sheet opens in its first field, the title on the setup page (the
    // wizard gives its page the focus as it shows it: see build_wizard).
    focus_title();
}

void orbel_site_sheet::add_pages(bool new_site_mode) {
    new_site_ = new_site_mode;
    setup_ = new orbel_site_setup;
    if (new_site_) type_ = new orbel_site_type;
    column_ = new orbel_site_column;
    share_ = new orbel_site_share;
    // A new site's first members come with it, when it has a column for them.
    if (new_site_) members_page_ = new orbel_contact_wizard_page(remember_contacts());
    if (wizard_)
        build_wizard();
    else
        build_tabs();
}

void orbel_site_sheet::fill_from_cache(const vux_desktop_site& site) {
    show_values(fill(site, true, orbel_get_profile_telephone()));
    if (members_page_) members_page_->fill(site);
}

void orbel_site_sheet::fill_from_template(const vux_desktop_site& site) {
    from_template_ = true;
    show_values(fill(site, false, orbel_get_profile_telephone()));
    vux_desktop_contact::append_all_from(managers_, site.managers);
    vux_desktop_contact::append_all_from(members_, site.members);
    vux_desktop_contact::append_all_from(waiters_, site.waiters);
}

void orbel_site_sheet::show_values(const values& v) {
    setup_->set_values(v.setup);
    column_->set_values(v.column);
    share_->set_values(v.share);
}

void orbel_site_sheet::focus_title() const { setup_->findChild<QLineEdit*>(QStringLiteral("1030"))->setFocus(); }

orbel_site_sheet::~orbel_site_sheet() = default;

void orbel_site_sheet::build_tabs() {
    auto dialog = std::make_unique<tab_dialog>(nullptr, setup_);
    for (orbel_site_page* page : std::initializer_list<orbel_site_page*>{setup_, type_, column_, share_})
        if (page) dialog->tabs()->addTab(page, page->title());
    if (members_page_) dialog->tabs()->addTab(members_page_, members_page_->title());
    dialog->start();
    window_ = std::move(dialog);
}

void orbel_site_sheet::build_wizard() {
    auto wizard = std::make_unique<QWizard>();
    wizard->setWizardStyle(QWizard::ClassicStyle);
    wizard->setOptions(QWizard::NoBackButtonOnStartPage | QWizard::NoDefaultButton);
    wizard->setButtonText(QWizard::BackButton, QStringLiteral("< 上一步"));
    wizard->setButtonText(QWizard::NextButton, QStringLiteral("下一步 >"));
    wizard->setButtonText(QWizard::FinishButton, QStringLiteral("完成"));
    wizard->setButtonText(QWizard::CancelButton, QStringLiteral("取消"));
    // The ids the wizard's buttons have on the platform the sheet comes from.
    wizard->button(QWizard::BackButton)->setObjectName(QStringLiteral("12323"));
    wizard->button(QWizard::NextButton)->setObjectName(QStringLiteral("12324"));
    wizard->button(QWizard::FinishButton)->setObjectName(QStringLiteral("12325"));
    wizard->button(QWizard::CancelButton)->setObjectName(QStringLiteral("2"));
    wizard->addPage(new wizard_page(setup_, [this] { return setup_->validate(); }));
    if (type_) wizard->addPage(new wizard_page(type_, nullptr));
    wizard->addPage(new wizard_page(column_, nullptr));
    wizard->addPage(new wizard_page(share_, nullptr, [this] { return !wants_members(); }));
    if (members_page_) wizard->addPage(members_page_);
    // The wizard hands the focus to its Next button as it shows a page; the
    // setup page keeps its title's.
    QObject::connect(wizard.get(), &QWizard::currentIdChanged, wizard.get(), [this, w = wizard.get()](int) {
        if (w->currentPage() && w->currentPage()->isAncestorOf(setup_)) focus_title();
    });
    window_ = std::move(wizard);
}

void orbel_site_sheet::choose_preset(int id) {
    orbel_site_column::values column = column_->get_values();
    orbel_site_share::values share = share_->get_values();
    if (!orbel_site_type::apply_preset(id, column, share)) return;
    column_->set_values(column);
    share_->set_values(share);
    if (auto* wizard = qobject_cast<QWizard*>(window_.get())) {
        wizard->next();
    } else if (auto* tabs = window_->findChild<QTabWidget*>()) {
        tabs->setCurrentWidget(column_);
    }
}

bool orbel_site_sheet::wants_members() const {
    return members_page_ && (column_->get_values().columns & orbel_contact_wizard_page::member_columns);
}

std::unique_ptr<vux_desktop_site> orbel_site_sheet::collect_update() const {
    auto update = std::make_unique<vux_desktop_site>();
    const values v{setup_->get_values(), column_->get_values(), share_->get_values()};
    if (collect(v, cached_, *update)) orbel_write_setting_text(orbel_key_telephone, v.setup.number);
    // Only with a member column (the page checks the update's columns).
    if (members_page_) members_page_->collect(*update);
    if (from_template_) {
        const std::pair<const vux_desktop_contact*, std::pair<vux_desktop_contact*, int32_t>> holders[] = {
            {&managers_, {&update->managers, vux_desktop_site_change::managers}},
            {&members_, {&update->members, vux_desktop_site_change::members}},
            {&waiters_, {&update->waiters, vux_desktop_site_change::waiters}}};
        for (const auto& [holder, target] : holders) {
            const int32_t before = target.first->entry_count();
            vux_desktop_contact::export_changed(*holder, *target.first);
            if (target.first->entry_count() > before) update->change_mask |= target.second;
        }
    }
    return update;
}
