// The site cache's queue: one request out at a time, fetches and updates in
// order, and what each reply means.
#include <gtest/gtest.h>

#include "client/manager/orbel_site_queue.h"
#include "desktop/messages/vux_desktop_response_site.h"
#include "desktop/records/vux_desktop_group_list.h"
#include "gui/orbel_strings.h"

namespace {

// Builds a group list whose groups carry only a name, the given keys in the given order with
// duplicates kept; that is all enqueue_missing needs from a list in these tests.
vux_desktop_group_list groups(std::initializer_list<const char*> keys) {
    vux_desktop_group_list list;
    for (const char* key : keys) {
        auto g = std::make_unique<vux_desktop_group>();
        g->name = key;
        list.groups.append(std::move(g));
    }
    return list;
}

// A reply for `key`, successful by default. The cases below show how on_reply reads the result: 0
// caches the site, -1 is a refusal with a message, and 1 ends the program. The default name "站" is
// what arrive expects to find cached.
vux_desktop_response_site reply(const char* key, int32_t result = 0, const char* name = "站") {
    vux_desktop_response_site r;
    r.result = result;
    r.key = key;
    r.site.name = name;
    return r;
}

// Each test gets a fresh queue and a session whose id SetUp sets to 42, so every request taken can
// be checked to carry that session.
class SiteQueueTest : public ::testing::Test {
protected:
    // Takes the next request and checks its key and operation.
    void expect_next(const char* key, int32_t operation) {
        auto request = queue.take_next(session);
        ASSERT_NE(request, nullptr) << key;
        EXPECT_EQ(request->key.str(), key);
        EXPECT_EQ(request->operation, operation);
        EXPECT_EQ(request->session.id, 42);
        EXPECT_TRUE(queue.busy());
        // The second take_next checks the one-at-a-time rule: while a request is out, the queue
        // hands out nothing more and stays busy.
        EXPECT_EQ(queue.take_next(session), nullptr) << "a second request while one is out";
    }
    // Feeds a successful reply for `key` and checks that the outcome names that key as arrived and
    // that the cache now holds the site with the replied name.
    void arrive(const char* key, const char* name = "站") {
        const vux_desktop_response_site r = reply(key, 0, name);
        const orbel_site_queue::outcome out = queue.on_reply(&r);
        EXPECT_FALSE(out.fatal) << key;
        EXPECT_TRUE(out.has_arrived) << key;
        EXPECT_EQ(out.arrived.str(), key);
        ASSERT_NE(queue.find(key), nullptr) << key;
        EXPECT_EQ(queue.find(key)->name.str(), name);
    }
    void SetUp() override { session.id = 42; }
    vux_desktop_session session;
    orbel_site_queue queue;
};

TEST_F(SiteQueueTest, fetches_each_missing_key_once_in_order) {
    // "a" is listed twice but is fetched once: after it goes out, only b and c stay queued (the
    // count of 2 on the next check).
    queue.enqueue_missing(groups({"a", "b", "a"}));
    expect_next("a", 1);
    queue.enqueue_missing(groups({"a", "b", "c"}));  // a is out, b queued: only c joins
    // queued_count counts only waiting requests, not the one out: b and c, so 2.
    EXPECT_EQ(queue.queued_count(), 2);
    arrive("a");
    expect_next("b", 1);
    arrive("b");
    expect_next("c", 1);
    arrive("c");
    EXPECT_FALSE(queue.busy());
    // Every key is cached now, so listing them again queues nothing.
    queue.enqueue_missing(groups({"a", "b", "c"}));
    EXPECT_EQ(queue.take_next(session), nullptr);
    EXPECT_EQ(queue.cached_count(), 3);
}

TEST_F(SiteQueueTest, an_update_made_during_a_fetch_goes_after_it_and_its_reply_wins) {
    queue.enqueue_missing(groups({"a"}));
    expect_next("a", 1);
    auto update = std::make_unique<vux_desktop_request_site>();
    update->operation = 2;
    update->key = "a";
    // The update joins the queue while a's fetch is out; it goes out only after that fetch's
    // reply, and its own reply ("新") replaces the cached "旧", so one site stays cached.
    queue.enqueue_request(std::move(update));
    arrive("a", "旧");
    expect_next("a", 2);
    arrive("a", "新");
    EXPECT_EQ(queue.queued_count(), 0);
    EXPECT_EQ(queue.cached_count(), 1);
}

TEST_F(SiteQueueTest, replies_that_end_the_program_or_are_refused) {
    // Each case runs on a fresh queue with "a" out and "b" waiting. The null reply, a reply for
    // another key, a blank key and result 1 are fatal with the system-failure text. Result -1 is
    // not fatal, and b goes out next. In every case nothing is cached and the queue is no longer
    // busy.
    const QString system_failure = orbel_string(orbel_ids_system_failure);
    const struct {
        const char* label;
        std::optional<vux_desktop_response_site> r;
        bool fatal;
        QString message;
    } cases[] = {
        {"not a whole 3913", std::nullopt, true, system_failure},
        {"another key", reply("b"), true, system_failure},
        {"a blank key", reply(""), true, system_failure},
        {"result 1", reply("a", 1), true, system_failure},
        {"refused", reply("a", -1), false, QStringLiteral("服务器拒绝了该操作。")},
    };
    for (const auto& c : cases) {
        orbel_site_queue q;
        q.enqueue_missing(groups({"a", "b"}));
        ASSERT_NE(q.take_next(session), nullptr);
        // An empty optional reaches on_reply as a null reply.
        const orbel_site_queue::outcome out = q.on_reply(c.r ? &*c.r : nullptr);
        EXPECT_EQ(out.fatal, c.fatal) << c.label;
        EXPECT_EQ(out.message, c.message) << c.label;
        EXPECT_FALSE(out.has_arrived) << c.label;
        EXPECT_EQ(q.cached_count(), 0) << c.label;
        EXPECT_FALSE(q.busy()) << c.label;
        if (!c.fatal) {  // a refusal goes on with the queue
            auto next = q.take_next(session);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->key.str(), "b");
        }
    }
    const vux_desktop_response_site unasked = reply("a");
    // The fixture's queue has nothing out, so any reply at all is fatal.
    EXPECT_TRUE(queue.on_reply(&unasked).fatal) << "a reply with nothing out";
    queue.enqueue_missing(groups({"a"}));
    ASSERT_NE(queue.take_next(session), nullptr);
    // A transport failure while a request is out is fatal and carries the network-failure text.
    const orbel_site_queue::outcome failed = queue.on_failure();
    EXPECT_TRUE(failed.fatal);
    EXPECT_EQ(failed.message, orbel_string(orbel_ids_network_failure));
}

// A deleted site's key may come back for a new site: its old copy must not
// stand in for it.
TEST_F(SiteQueueTest, a_key_the_list_no_longer_holds_is_forgotten_and_fetched_anew_when_it_returns) {
    queue.enqueue_missing(groups({"a", "b"}));
    expect_next("a", 1);
    arrive("a");
    expect_next("b", 1);
    arrive("b", "旧");
    auto update = std::make_unique<vux_desktop_request_site>();
    update->operation = 2;
    update->key = "a";
    queue.enqueue_request(std::move(update));
    // The list now holds only "a": b's cached copy is dropped, a's copy stays, and the queued
    // update for a is kept.
    queue.enqueue_missing(groups({"a"}));
    EXPECT_EQ(queue.find("b"), nullptr);
    EXPECT_NE(queue.find("a"), nullptr);
    EXPECT_EQ(queue.queued_count(), 1) << "the update stays queued";
    expect_next("a", 2);
    arrive("a");
    // b is listed again, so it is fetched anew (operation 1) and not served from the dropped copy.
    // The empty name shows the new reply is what gets stored.
    queue.enqueue_missing(groups({"a", "b"}));
    expect_next("b", 1);
    arrive("b", "");
}

// A site deleted while its fetch waits (or is out) is not fetched, or not
// cached: the service would refuse the fetch of a key it no longer holds,
// for a command the administrator never gave.
TEST_F(SiteQueueTest, fetches_of_keys_the_list_dropped_are_dropped_and_updates_stay) {
    queue.enqueue_missing(groups({"a", "b", "c"}));
    expect_next("a", 1);
    auto update = std::make_unique<vux_desktop_request_site>();
    update->operation = 2;
    update->key = "c";
    queue.enqueue_request(std::move(update));
    // a's fetch is out and c's update is queued when both leave the list. The waiting fetch of c
    // would have been dropped, but c's update stays: the count is b's fetch plus c's update.
    queue.enqueue_missing(groups({"b"}));  // a (out) and c deleted meanwhile
    EXPECT_EQ(queue.queued_count(), 2) << "b's fetch and c's update";
    // Whatever the result, even 1, which is otherwise fatal, a reply for a key the list dropped is
    // swallowed: no fatal, no message, no arrival, nothing cached, and the queue moves on to b.
    for (const int32_t result : {0, -1, 1}) {
        SCOPED_TRACE(result);
        orbel_site_queue q;
        q.enqueue_missing(groups({"a", "b"}));
        ASSERT_NE(q.take_next(session), nullptr);
        q.enqueue_missing(groups({"b"}));
        const vux_desktop_response_site r = reply("a", result);
        const orbel_site_queue::outcome out = q.on_reply(&r);
        EXPECT_FALSE(out.fatal);
        EXPECT_TRUE(out.message.isEmpty()) << out.message.toStdString();
        EXPECT_FALSE(out.has_arrived);
        EXPECT_EQ(q.find("a"), nullptr);
        auto next = q.take_next(session);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->key.str(), "b");
    }
    // Back on the fixture's queue: a's late reply is ignored, then b is fetched, then c's update
    // still goes out (operation 2) although c left the list.
    const vux_desktop_response_site a = reply("a");
    EXPECT_FALSE(queue.on_reply(&a).has_arrived);
    EXPECT_EQ(queue.find("a"), nullptr);
    expect_next("b", 1);
    arrive("b");
    expect_next("c", 2);
    arrive("c");

    // The key back for another site while its old fetch is out: fetched anew.
    orbel_site_queue reused;
    reused.enqueue_missing(groups({"x"}));
    ASSERT_NE(reused.take_next(session), nullptr);
    // Emptying the list and listing "x" again while its first fetch is out means the reply to that
    // first fetch is stale. It is not cached, and x is fetched again.
    reused.enqueue_missing(groups({}));
    reused.enqueue_missing(groups({"x"}));
    const vux_desktop_response_site stale = reply("x", 0, "旧");
    EXPECT_FALSE(reused.on_reply(&stale).has_arrived);
    EXPECT_EQ(reused.find("x"), nullptr);
    auto again = reused.take_next(session);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->key.str(), "x");
}

TEST_F(SiteQueueTest, refresh_forgets_the_cache_but_keeps_queued_updates) {
    queue.enqueue_missing(groups({"a", "b"}));
    expect_next("a", 1);
    arrive("a");
    auto update = std::make_unique<vux_desktop_request_site>();
    update->operation = 3;
    update->key = "a";
    queue.enqueue_request(std::move(update));
    // Clearing the cache also drops b's waiting fetch (only one request stays queued). The queued
    // update survives and goes out next.
    queue.clear_cache();
    EXPECT_EQ(queue.find("a"), nullptr);
    EXPECT_EQ(queue.queued_count(), 1);
    expect_next("a", 3);
}

}  // namespace
