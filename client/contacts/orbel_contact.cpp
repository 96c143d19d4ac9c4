/*
 * A tabbed contact sheet with a members page, a waiters page only when the site has the waiters
 * option, and a managers page, each filled from the site's table. run shows the sheet modally. On
 * OK, collect has each page export its changes into the update record and returns a mask of the
 * tables that changed. The wizard page offers only the members page, with the same fill and
 * collect steps.
 */
#include "client/contacts/orbel_contact.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "client/contacts/orbel_contact_page.h"
#include "client/contacts/orbel_contact_widgets.h"
#include "desktop/records/vux_desktop_site.h"
#include "desktop/records/vux_desktop_site_change.h"
#include "gui/orbel_dialog_keys.h"

orbel_contact::orbel_contact(const vux_desktop_site& site, const QString& management_name, int32_t& remember_contacts,
                             QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("联系人 - ") + management_name);
    // The context-help button of a property sheet does nothing here.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    tabs_ = new QTabWidget(this);
    members_ = new orbel_contact_member(remember_contacts, tabs_);
    tabs_->addTab(members_, members_->title());
    // fill and collect test waiters_ before use, so a site without the option never has its
    // waiters table read or written.
    if (site.options & orbel_option_waiters) {
        waiters_ = new orbel_contact_waiter(remember_contacts, tabs_);
        tabs_->addTab(waiters_, waiters_->title());
    }
    managers_ = new orbel_contact_manager(remember_contacts, tabs_);
    tabs_->addTab(managers_, managers_->title());
    QPushButton* ok = nullptr;
    QHBoxLayout* buttons = orbel_ok_cancel_row(this, &ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    orbel_dialog_keys::install(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    fill(site);
    // The sheet opens in the first page's list, as a property sheet opens
    // in its page's first control.
    members_->setFocus();
    resize(420, 420);
}

void orbel_contact::fill(const vux_desktop_site& site) {
    members_->fill(site.members);
    if (waiters_) waiters_->fill(site.waiters);
    managers_->fill(site.managers);
}

int32_t orbel_contact::collect(vux_desktop_site& update) const {
    int32_t mask = 0;
    // A bit is set only when that page appended entries. The bits are also ORed into
    // update.change_mask, so bits set earlier are kept.
    if (members_->export_to(update.members)) mask |= vux_desktop_site_change::members;
    if (waiters_ && waiters_->export_to(update.waiters)) mask |= vux_desktop_site_change::waiters;
    if (managers_->export_to(update.managers)) mask |= vux_desktop_site_change::managers;
    update.change_mask |= mask;
    return mask;
}

int32_t orbel_contact::run(const vux_desktop_site& site, const QString& management_name, int32_t& remember_contacts,
                           vux_desktop_site& update, QWidget* parent) {
    orbel_contact sheet(site, management_name, remember_contacts, parent);
    // Cancel returns 0 and leaves update as it was.
    if (sheet.exec() != QDialog::Accepted) return 0;
    return sheet.collect(update);
}

orbel_contact_wizard_page::orbel_contact_wizard_page(int32_t& remember_contacts, QWidget* parent)
    : QWizardPage(parent) {
    setTitle(QStringLiteral("成员"));
    // Lets the wizard finish from this page.
    setFinalPage(true);
    page_ = new orbel_contact_member(remember_contacts, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
}

void orbel_contact_wizard_page::fill(const vux_desktop_site& site) { page_->fill(site.members); }

int32_t orbel_contact_wizard_page::collect(vux_desktop_site& update) const {
    // Without the member columns in the update, export_to is not even called. Otherwise the
    // members bit is set only when entries were appended.
    if (!(update.columns & member_columns) || !page_->export_to(update.members)) return 0;
    update.change_mask |= vux_desktop_site_change::members;
    return vux_desktop_site_change::members;
}
