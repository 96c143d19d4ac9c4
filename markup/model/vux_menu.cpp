/*
 * Keeps a menu's selection on a visible command and moves it by keys, by pointer and by edit
 * steps. Loading through fields, refresh and apply_menu_step each end by putting selected on a
 * visible command, or on -1 when none is visible. In grid style, up and down move by row_step, and
 * left and right move one command at a time without wrapping. In other styles, next and previous
 * wrap around the list. press and track_pointer set the tracking flag that pointer_on_selection
 * reads, and count_down gives the command bar the first chance to yield an action.
 */
#include "markup/model/vux_menu.h"
#include <algorithm>
#include "markup/model/vux_action_menu.h"
#include "markup/model/vux_model_factory.h"
#include "markup/model/vux_variables.h"

void vux_menu::fields(vux_field_visitor& v) {
    v.int32("value_1", value_1);
    v.int32("keep", keep);
    v.int32("show_title", show_title);
    v.int32("style", style);
    v.int32("value_5", value_5);
    v.int32("layout_1", layout_1);
    v.int32("layout_2", layout_2);
    v.int32("layout_3", layout_3);
    v.int32("layout_4", layout_4);
    v.int32("layout_5", layout_5);
    v.int32("layout_6", layout_6);
    v.int32("layout_7", layout_7);
    v.int32("value_13", value_13);
    v.int32("value_14", value_14);
    v.int32("value_15", value_15);
    v.int32("value_16", value_16);
    v.string("name", name);
    v.string("title", title);
    v.string("third", third);
    v.record("commandbar", commandbar);
    v.records("commands", commands, vux_model_list_of<vux_type_element_command>());
    v.child_as("overtime", overtime, vux_model_child_of<vux_type_overtime>());
    v.strings("extras", extras);
    // Runs only after reading, so a loaded selection that points at a hidden command moves to the
    // first visible one.
    if (v.reading()) validate_selection();
}

// True when no command at or after index is visible. A negative index starts at 0, and an index
// past the end or an empty menu gives true.
bool vux_menu::all_hidden_from(int32_t index) const {
    for (int32_t i = std::max(index, 0); i < count(); ++i)
        if (is_visible(i)) return false;
    return true;
}

// True only while the pointer is tracked and lies inside the selected command's rect. A selection
// with no command gives false.
bool vux_menu::pointer_on_selection(const vux_point& p) const {
    const vux_element_command* c = command(selected);
    return tracking && c && c->rect.contains(p);
}

void vux_menu::validate_selection() {
    if (is_visible(selected)) return;
    selected = first_visible_from(0, 1);
}

// Selection and press are cleared before the commands refresh, because refreshing can change which
// commands are visible. The result says whether any command is visible to select.
bool vux_menu::refresh(const vux_variables& environment) {
    selected = -1;
    clear_press();
    for (int32_t i = 0; i < count(); ++i) command(i)->refresh(environment);
    selected = first_visible_from(0, 1);
    return selected >= 0;
}

// Walks from i by direction (1 forward, -1 back) while inside the list. A start outside the list
// gives -1 at once.
int32_t vux_menu::first_visible_from(int32_t i, int32_t direction) const {
    for (; i >= 0 && i < count(); i += direction)
        if (is_visible(i)) return i;
    return -1;
}

bool vux_menu::select_next() {
    if (!can_move()) return false;
    const int32_t n = count();
    if (style == grid_style) {
        // Row by row: a hidden command is stepped over by another row, the
        // last command standing in for any row past the end.
        int32_t at = selected;
        // Example: 10 commands, row_step 3, selected 2. It tries 5, then 8, then 9 (11 clamped to
        // 9); a hidden 9 ends with false. A negative row_step counts as 0, so at stays put and the
        // move fails. The 64-bit sum keeps a large row_step from overflowing.
        do {
            at = int32_t(std::min<int64_t>(int64_t(at) + std::max(row_step, 0), n - 1));
            if (at == selected || (at == n - 1 && !is_visible(at))) return false;
        } while (!is_visible(at));
        selected = at;
        return true;
    }
    // Tries each other command once, wrapping. With 4 commands and 3 selected it tries 0, 1, 2;
    // the selected command is never retried.
    for (int32_t k = 1; k < n; ++k) {
        const int32_t at = (selected + k) % n;
        if (is_visible(at)) {
            selected = at;
            return true;
        }
    }
    return false;
}

bool vux_menu::select_previous() {
    if (!can_move()) return false;
    const int32_t n = count();
    if (style == grid_style) {
        // Row by row, the first command standing in for any row before the start.
        int32_t at = selected;
        // Example: selected 7, row_step 3. It tries 4, then 1, then 0 (-2 raised to 0). A hidden 0
        // ends with false, and so does a step that leaves at unchanged.
        do {
            at = int32_t(std::max<int64_t>(int64_t(at) - std::max(row_step, 0), 0));
            if (at == selected || (at == 0 && !is_visible(at))) return false;
        } while (!is_visible(at));
        selected = at;
        return true;
    }
    for (int32_t k = 1; k < n; ++k) {
        // Adding n keeps the remainder non-negative: with 4 commands and 0 selected it tries 3, 2,
        // 1.
        const int32_t at = (selected - k + n) % n;
        if (is_visible(at)) {
            selected = at;
            return true;
        }
    }
    return false;
}

// Only grid style moves sideways, here and in select_left. Each move goes to the next visible
// command in index order and stops at either end instead of wrapping.
bool vux_menu::select_right() {
    if (!can_move() || style != grid_style) return false;
    const int32_t at = first_visible_from(selected + 1, 1);
    if (at < 0) return false;
    selected = at;
    return true;
}

bool vux_menu::select_left() {
    if (!can_move() || style != grid_style) return false;
    const int32_t at = first_visible_from(selected - 1, -1);
    if (at < 0) return false;
    selected = at;
    return true;
}

// Where the rects of visible commands overlap, the lowest index wins; a point that hits none gives
// -1.
int32_t vux_menu::hit_visible(const vux_point& p) const {
    for (int32_t i = 0; i < count(); ++i)
        if (is_visible(i) && command(i)->rect.contains(p)) return i;
    return -1;
}

bool vux_menu::press(const vux_point& p) {
    // The earlier press is cleared even when this press misses every visible command.
    clear_press();
    const int32_t at = hit_visible(p);
    if (at < 0) return false;
    selected = at;
    pressed = tracking = 1;
    return true;
}

// Returns 1 when the selection or the tracking flag changed and 0 otherwise. Leaving all commands
// while tracking gives 1, coming back onto the selected command gives 1, staying on it gives 0,
// and moving onto another command selects it.
int32_t vux_menu::track_pointer(const vux_point& p) {
    const int32_t at = hit_visible(p);
    if (at < 0) {
        const int32_t was = tracking;
        tracking = 0;
        return was ? 1 : 0;
    }
    if (at == selected) {
        const int32_t was = tracking;
        tracking = 1;
        return was ? 0 : 1;
    }
    selected = at;
    tracking = 1;
    return 1;
}

bool vux_menu::has_command(const vux_string& key) const {
    // An unkept menu answers false for any key. Otherwise a command matches by its badge or by a
    // guard that refers to the key.
    if (!is_kept()) return false;
    for (int32_t i = 0; i < count(); ++i) {
        const vux_element_command& c = *command(i);
        if (c.badge == key || (c.guard && c.guard->refers_to(key))) return true;
    }
    return false;
}

const vux_element_command* vux_menu::find_enabled_command(const vux_variables& environment) const {
    // Returns the first command, in list order, whose guard passes the environment's conditions,
    // or null when none does.
    for (int32_t i = 0; i < count(); ++i)
        if (environment.check_conditions(command(i)->guard.get())) return command(i);
    return nullptr;
}

int32_t vux_menu::count_enabled(const vux_variables& environment) const {
    int32_t n = 0;
    for (int32_t i = 0; i < count(); ++i)
        if (environment.check_conditions(command(i)->guard.get())) ++n;
    return n;
}

void vux_menu::apply_menu_step(const vux_action_menu& step) {
    auto clone_of = [](const vux_object* o) {
        const auto* c = dynamic_cast<const vux_element_command*>(o);
        return c ? vux_clone_record(*c) : nullptr;
    };
    auto find = [this](const vux_string& key) {
        for (int32_t i = 0; i < count(); ++i)
            if (command(i)->name == key) return i;
        return int32_t(-1);
    };
    // In every mode, objects that are not vux_element_command are skipped. An unknown mode returns
    // before the selection is checked.
    const int32_t n = step.commands.get_count();
    switch (step.mode) {
    // Mode 1 empties the list and then appends like mode 3.
    case 1: commands.delete_all(); [[fallthrough]];
    case 3:
        for (int32_t k = 0; k < n; ++k)
            if (auto c = clone_of(step.commands.get(k))) commands.append(std::move(c));
        break;
    case 2: {
        // A negative index from the wire inserts at the front.
        int32_t at = std::clamp(step.index, 0, count());
        // Each insert moves at on by one, so the step's commands keep their order: two commands
        // inserted at 1 land at 1 and 2. With 5 commands, index -3 gives 0 and index 9 gives 5,
        // the end.
        for (int32_t k = 0; k < n; ++k)
            if (auto c = clone_of(step.commands.get(k))) commands.insert_at(at++, std::move(c));
        break;
    }
    case 4:
        for (int32_t k = 0; k < n; ++k) {
            const auto* c = dynamic_cast<const vux_element_command*>(step.commands.get(k));
            if (!c) continue;
            // Mode 4 looks the name up again after each removal, so every command with that name
            // goes, not just the first.
            for (int32_t i = find(c->name); i >= 0; i = find(c->name)) commands.remove_at(i);
        }
        break;
    case 5:
        for (int32_t k = 0; k < n; ++k) {
            const auto* c = dynamic_cast<const vux_element_command*>(step.commands.get(k));
            // Mode 5 replaces only the first command with the name, keeping its index.
            const int32_t i = c ? find(c->name) : -1;
            if (i < 0) continue;
            // Cloned first: a copy that fails leaves the command in place.
            auto copy = vux_clone_record(*c);
            if (!copy) continue;
            commands.remove_at(i);
            commands.insert_at(i, std::move(copy));
        }
        break;
    default: return;
    }
    // The edit may have removed or replaced the selected command.
    validate_selection();
}

vux_action* vux_menu::count_down(const vux_variables& environment) {
    // The command bar counts down first. The first action yielded is returned at once, so commands
    // after it are not counted down in this call.
    if (vux_action* a = commandbar.count_down(environment)) return a;
    for (int32_t i = 0; i < count(); ++i)
        if (vux_action* a = command(i) ? command(i)->count_down(environment) : nullptr) return a;
    return nullptr;
}
