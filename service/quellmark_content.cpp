/*
 * Keeps the service's content in memory: pictures under generated names, and each site's
 * conversations with a message serial per site. `apply_update` merges a site's list changes into
 * the stored site, adding and removing items by key, moving picture bytes into the store and
 * advancing the key counter. `recent` and `read` page through conversations by serial, and `read`
 * clears a conversation's unread mark. `load_conversations` replays a parsed JSON object through
 * `post`, and `clear` empties everything.
 */
#include "service/quellmark_content.h"

#include <algorithm>

#include "core/vux_hex.h"
#include "core/vux_record_build.h"
#include "desktop/records/vux_desktop_message_list.h"
#include "desktop/records/vux_desktop_recent_list.h"
#include "desktop/records/vux_desktop_site.h"
#include "desktop/records/vux_desktop_site_change.h"

namespace {
// Length is narrowed to int32.
vux_string text_of(const std::string& s) { return vux_string(s.data(), int32_t(s.size())); }

// Moves each item's picture bytes into the store, leaving only the generated name on the record.
// Items without bytes keep whatever name they already had.
template <class List>
void take_list_pictures(quellmark_content_store& store, List& list) {
    for (int32_t i = 0; i < list.items.get_count(); ++i) {
        auto& picture = list.items.at(i)->picture;
        if (picture.bytes.length() == 0) continue;
        const QByteArray bytes(reinterpret_cast<const char*>(picture.bytes.data()), picture.bytes.length());
        picture.name = text_of(store.add_picture(bytes));
        picture.bytes.clear();
    }
}

// A list is kept newest first, as the client shows it: an added item goes
// to the top (the update lists the added ones oldest first, so the last
// added ends on top), and the phone's pages list the items in this order.
template <class List>
void apply_list(quellmark_content_store& store, List& stored, const List& update) {
    for (int32_t i = 0; i < update.items.get_count(); ++i) {
        const auto& item = *update.items.at(i);
        const int32_t at = stored.find_by_key(item.key);
        // An add is taken only for a non-empty key not yet held, so a repeated add is ignored. A
        // removal needs the key to be held. All other states are ignored.
        if (item.state == 1 && at < 0 && !item.key.empty()) {
            auto copy = vux_clone_record(item);
            // Stored items are kept at state 0, whatever the update carried.
            copy->state = 0;
            stored.items.insert_at(0, std::move(copy));
        } else if (item.state == 3 && at >= 0) {
            stored.items.remove_at(at);
        }
    }
    // Runs after merging, so the freshly inserted copies' bytes also go into the store.
    take_list_pictures(store, stored);
    // Keys the client hands out next must not repeat one held.
    for (int32_t i = 0; i < stored.items.get_count(); ++i) {
        const vux_string& key = stored.items.at(i)->key;
        // Only keys of 1 to 8 hex digits bear on the counter.
        if (key.empty() || key.length() > 8 || !vux_hex::is_hex(key.data(), key.length())) continue;
        // Key "1f" gives next = 0x20, which raises `key_counter` to at least 32. A key of FFFFFFFF
        // wraps next to 0 and is skipped.
        const uint32_t next = uint32_t(vux_hex::parse8(key.data(), key.length())) + 1u;
        if (next != 0 && next > uint32_t(stored.key_counter)) stored.key_counter = int32_t(next);
    }
}
}  // namespace

std::string quellmark_content_store::add_picture(const QByteArray& bytes) {
    // The counter is restarted at 1 by `clear`, so names repeat after a clear.
    const std::string name = "p" + vux_hex::format(next_picture_++).str();
    pictures_[name] = bytes;
    return name;
}

// An unknown name answers an empty byte array.
QByteArray quellmark_content_store::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? QByteArray() : it->second;
}

// Only the news, notices and votes lists carry pictures handled here.
void quellmark_content_store::take_pictures(vux_desktop_site& site) {
    take_list_pictures(*this, site.news);
    take_list_pictures(*this, site.notices);
    take_list_pictures(*this, site.votes);
}

// Only lists flagged in the update's change mask are merged; the others are left untouched.
void quellmark_content_store::apply_update(vux_desktop_site& stored, const vux_desktop_site& update) {
    const int32_t mask = update.change_mask;
    if (mask & vux_desktop_site_change::news) apply_list(*this, stored.news, update.news);
    if (mask & vux_desktop_site_change::notices) apply_list(*this, stored.notices, update.notices);
    if (mask & vux_desktop_site_change::votes) apply_list(*this, stored.votes, update.votes);
}

void quellmark_content_store::post(const std::string& site, const std::string& member, bool from_site,
                                   const std::string& text, int32_t now) {
    // The site and the conversation are created on first post. The per-site serial is incremented
    // before use, so a site's first message gets 1.
    site_messages& s = sites_[site];
    conversation& c = s.conversations[member];
    c.messages.push_back({now, ++s.serial, from_site, text});
    // A member's message marks the conversation unread; a site's message clears the mark.
    c.unread = !from_site;
}

// An unknown site leaves `out` untouched. Conversations whose last message is newer than `after`
// are listed newest first, and `limit` counts entries `out` already held.
void quellmark_content_store::recent(const std::string& site, int32_t after, int32_t limit,
                                     vux_desktop_recent_list& out) const {
    auto it = sites_.find(site);
    if (it == sites_.end()) return;
    std::vector<std::pair<const std::string*, const conversation*>> found;
    for (const auto& [member, c] : it->second.conversations)
        if (!c.messages.empty() && c.messages.back().serial > after) found.push_back({&member, &c});
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second->messages.back().serial > b.second->messages.back().serial;
    });
    for (const auto& [member, c] : found) {
        if (out.entries.get_count() >= limit) break;
        const message& last = c->messages.back();
        auto& entry = out.entries.add();
        entry.time = last.time;
        entry.serial = last.serial;
        // 1 marks an unread conversation.
        entry.image = c->unread ? 1 : 0;
        entry.key = text_of(*member);
        entry.text = text_of(last.text);
    }
}

// Messages come in stored order past `after`, up to `limit` including entries already in `out`.
// The conversation is marked read even when nothing new is returned.
void quellmark_content_store::read(const std::string& site, const std::string& member, const vux_string& site_key,
                                   int32_t after, int32_t limit, vux_desktop_message_list& out) {
    auto it = sites_.find(site);
    if (it == sites_.end()) return;
    auto c = it->second.conversations.find(member);
    if (c == it->second.conversations.end()) return;
    for (const message& m : c->second.messages) {
        if (m.serial <= after) continue;
        if (out.messages.get_count() >= limit) break;
        auto& item = out.messages.add();
        item.time = m.time;
        item.serial = m.serial;
        item.sender = m.from_site ? site_key : text_of(member);
        item.text = text_of(m.text);
    }
    // Cleared only when both the site and the member exist; the early returns leave the mark as it
    // was.
    c->second.unread = false;
}

// The pointer stays usable only while the conversation stays in the map; `clear` ends it.
const quellmark_content_store::conversation* quellmark_content_store::find(const std::string& site,
                                                                           const std::string& member) const {
    auto it = sites_.find(site);
    if (it == sites_.end()) return nullptr;
    auto c = it->second.conversations.find(member);
    return c == it->second.conversations.end() ? nullptr : &c->second;
}

// `why` gets the first failure. Sites and messages posted before that failure stay posted, and
// loaded messages are appended after any already held.
bool quellmark_content_store::load_conversations(const vux_record_build::value& sites, std::string* why) {
    namespace json = vux_record_build;
    auto fail = [why](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    if (!json::is_object(sites)) return fail("conversations: an object of sites expected");
    for (size_t i = 0; i < json::size(sites); ++i) {
        const std::string site(json::member_name(sites, i));
        const json::value& list = *json::member_at(sites, i);
        if (!json::is_array(list)) return fail("conversations of " + site + ": a list expected");
        // `element` answering null past the end is what stops these loops.
        for (size_t j = 0; const json::value* c = json::element(list, j); ++j) {
            const std::string member = json::text(json::member(*c, "member"));
            const json::value* messages = json::member(*c, "messages");
            if (member.empty() || !messages || !json::is_array(*messages))
                return fail("conversations of " + site + ": a member and its messages expected");
            for (size_t k = 0; const json::value* m = json::element(*messages, k); ++k)
                post(site, member, json::text(json::member(*m, "from")) == "site", json::text(json::member(*m, "text")),
                     int32_t(json::number(json::member(*m, "time"))));
            // Applied after the messages, since each member message posted sets the conversation
            // unread again.
            if (json::boolean(json::member(*c, "read"), false)) sites_[site].conversations[member].unread = false;
        }
    }
    return true;
}

// The visitor may rewrite each message's time in place.
void quellmark_content_store::for_each_time(const std::function<void(int32_t& time)>& visit) {
    for (auto& [site, messages] : sites_)
        for (auto& [member, c] : messages.conversations)
            for (message& m : c.messages) visit(m.time);
}

void quellmark_content_store::clear() {
    pictures_.clear();
    // Restarts picture naming, so names handed out before the clear can be reused.
    next_picture_ = 1;
    sites_.clear();
}
