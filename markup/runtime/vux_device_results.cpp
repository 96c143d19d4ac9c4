/*
 * Turns the host's device answers into document state. A location reading goes to the canvas
 * variables and the private store, and when there is a reading the document's handler function for
 * that kind is called. Typed text and taken media are kept only while the runner waits, until the
 * runner takes them once; an error or a missing wait drops the wait and settles the machine with
 * true. Music and animation each have a handle, a blocking flag and a kept end action. stop clears
 * these and hands the end action back, so stop_media discards both end actions and
 * stop_blocking_media starts them.
 */
#include "markup/runtime/vux_device_results.h"
#include <string>
#include "markup/model/vux_action.h"
#include "markup/model/vux_action_upload.h"
#include "markup/model/vux_data.h"
#include "markup/runtime/vux_action_runner.h"
#include "markup/runtime/vux_canvas.h"
#include "markup/runtime/vux_document.h"
#include "markup/runtime/vux_facility.h"
#include "markup/runtime/vux_machine.h"
#include "markup/runtime/vux_reserved_names.h"

namespace {

// The variable and the function of each location kind.
struct location_kind {
    const char* variable;
    const char* function;
};
// Indexed by the status of on_location, so the order must follow 0 position, 1 cell, 2 network
// address.
constexpr location_kind location_kinds[] = {
    {vux_names::key_gps, vux_names::function_on_gps},
    {vux_names::key_cid, vux_names::function_on_cid},
    {vux_names::key_mac, vux_names::function_on_mac},
};

}  // namespace

vux_device_results::vux_device_results(vux_document& document, vux_action_runner& runner, vux_machine& machine,
                                       vux_canvas& canvas, const vux_facility& facility)
    : document_(document), runner_(runner), machine_(machine), canvas_(canvas), facility_(facility) {}

vux_device_results::~vux_device_results() = default;

// ---- the host's answers

void vux_device_results::on_location(int32_t status, const char* text) {
    // Any other status stores nothing, yet the private store is still saved and the machine
    // settled below.
    if (status >= 0 && status <= 2) {
        const location_kind& k = location_kinds[status];
        // The screens showing the reading repaint with the settle below.
        const vux_string name(k.variable);
        document_.name_changed(name);
        // A null text is stored as "null", the same value set_startup_variables gives, and the
        // handler function is not called for it.
        const vux_string value(text ? text : "null");
        canvas_.variables().set_plain(name, value);
        document_.private_store.variables.set_plain(name, value);
        if (text) runner_.call_function(vux_string(k.function));
    }
    document_.save_private();
    machine_.settle(false);
}

void vux_device_results::on_input_text(const uint16_t* text, int32_t count) {
    canvas_.variables().remove(vux_string(vux_names::status_input));
    // The status_input variable is removed on every answer; an error, a null text or no waiting
    // action drops the wait and settles the machine instead of keeping text.
    if (document_.in_error() || !text || !runner_.is_waiting()) {
        runner_.drop_waiting();
        machine_.settle(true);
        return;
    }
    // A negative count gives an empty text rather than a bad length.
    input_text_ = vux_unicode(reinterpret_cast<const char16_t*>(text), count < 0 ? 0 : count);
    has_input_ = true;
}

void vux_device_results::on_media(const uint8_t* bytes, int32_t length) {
    vux_environment& env = canvas_.variables();
    env.remove(vux_string(vux_names::status_load));
    if (document_.in_error() || !bytes || length <= 0 || !runner_.is_waiting()) {
        runner_.drop_waiting();
        machine_.settle(true);
        return;
    }
    media_ = std::make_unique<vux_data>();
    media_->bytes.assign_bytes(bytes, length);
    media_->discard_after_send = 1;
    const vux_action_upload* up = runner_.pending_upload();
    // When the pending upload's value_5 is set, the bytes also go to the first name from 0.ul to
    // 999.ul that query_file reports as 0, and that name is left in the chat file variable; when
    // every name is taken, the variable is removed.
    if (up && up->value_5 != 0) {
        for (int32_t n = 0; n < max_numbered_names; ++n) {
            const std::string name = std::to_string(n) + ".ul";
            if (facility_.query_file(name.c_str()) != 0) continue;
            env.set_plain(vux_string(vux_names::key_chat_file_id), vux_string(std::string_view(name)));
            facility_.write_file(name.c_str(), bytes, length);
            return;
        }
        env.remove(vux_string(vux_names::key_chat_file_id));
    }
}

vux_unicode vux_device_results::take_input() {
    // Moved out before drop_answers, which would clear it; taking the input also discards any kept
    // media.
    vux_unicode text = std::move(input_text_);
    drop_answers();
    return text;
}

std::unique_ptr<vux_data> vux_device_results::take_media() {
    std::unique_ptr<vux_data> media = std::move(media_);
    drop_answers();
    return media;
}

void vux_device_results::drop_answers() {
    has_input_ = false;
    input_text_.clear();
    media_.reset();
}

// ---- music and animation

std::unique_ptr<vux_action> vux_device_results::stop(int32_t kind) {
    // Any kind other than 1 is treated as the animation.
    const bool music = kind == 1;
    int32_t& handle = music ? music_handle : animation_handle;
    if (handle) {
        canvas_.variables().remove(music ? vux_names::status_music : vux_names::status_animation);
        facility_.stop_music(kind);
        handle = 0;
    }
    (music ? music_blocking : animation_blocking) = false;
    // The end action is handed back even when nothing played, and the member is left empty.
    return std::move(music ? music_end : animation_end);
}

void vux_device_results::stop_media() {
    stop(1);
    stop(2);
}

// Both stop before either end action starts: an end action may play anew.
void vux_device_results::stop_blocking_media() {
    // Both flags are read before either stop, because stop clears the blocking flags and handles.
    const bool music = music_handle && music_blocking, animation = animation_handle && animation_blocking;
    std::unique_ptr<vux_action> ends[2];
    if (music) ends[0] = stop(1);
    if (animation) ends[1] = stop(2);
    for (auto& a : ends)
        if (a) runner_.start_action(*a);
    // The machine settles with true only when an animation was stopped.
    if (animation) machine_.settle(true);
}
