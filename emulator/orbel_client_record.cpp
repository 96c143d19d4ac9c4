/*
 * Voice recording: the recorder takes PCM from the media module's audio input. Bytes already in
 * the voice format (8000 Hz, mono, unsigned 8-bit) go straight into voice_. Any other format is
 * buffered in raw_ and converted a whole second at a time, with the remainder flushed on stop().
 * voice_ never grows past max_bytes. The recording dialog stops the recorder on its first done()
 * and writes the voice as a WAV file, whatever the result.
 */
#include "emulator/orbel_client_record.h"

#include <QFile>
#include <QLabel>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>

#include "emulator/amr_wav.h"
#include "emulator/orbel_dialog_buttons.h"
#include "emulator/orbel_media_module.h"
#include "gui/orbel_dialog_keys.h"

orbel_voice_recorder::orbel_voice_recorder() = default;

orbel_voice_recorder::orbel_voice_recorder(orbel_media_factory* media) : media_given_(true), media_(media) {}

orbel_voice_recorder::~orbel_voice_recorder() { stop(); }

void orbel_voice_recorder::set_capture_format(const pcm_format& format) {
    format_ = format;
    // Only this format is stored as it comes; every other format goes through raw_ and
    // pcm_to_voice.
    native_ = format.rate == 8000 && format.channels == 1 && format.sample == pcm_sample::u8;
    // Unconverted bytes in the old format are dropped, since they cannot be read with the new one.
    raw_.clear();
}

bool orbel_voice_recorder::start() {
    // Stopping first flushes and releases any earlier recording's input.
    stop();
    orbel_media_factory* media = media_given_ ? media_ : orbel_media();
    if (!media) return false;
    input_ = media->audio_input();
    // The input reports its capture format through the first callback, which sets native_ before
    // the data callback interprets bytes.
    const bool started = input_->start([this](const pcm_format& capture) { set_capture_format(capture); },
                                       [this](const char* bytes, size_t size) { take(bytes, size); });
    if (!started) {
        // A failed start still goes through stop(), so input_ is released and the recorder is left
        // as after stop().
        stop();
        return false;
    }
    return true;
}

void orbel_voice_recorder::stop() {
    if (input_) {
        input_->stop();
        input_.reset();
    }
    // Flushes the remaining whole frames of a non-native format.
    convert(true);
}

void orbel_voice_recorder::take(const char* bytes, size_t size) {
    if (voice_.size() >= max_bytes || size == 0) return;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes);
    if (native_) {
        // Clipped at the cap: with 10 bytes left and 64 given, 10 are kept.
        voice_.insert(voice_.end(), p, p + std::min(size, max_bytes - voice_.size()));
        return;
    }
    raw_.insert(raw_.end(), p, p + size);
    convert(false);
}

void orbel_voice_recorder::convert(bool all) {
    if (native_ || raw_.empty()) return;
    // Whole seconds at a time, so the resampling steps never restart in
    // the middle of a second; the rest waits for more or for the stop.
    const size_t frame = size_t(pcm_sample_bytes(format_.sample)) * size_t(format_.channels);
    const size_t second = frame * size_t(format_.rate);
    // For 16-bit stereo at 44100 Hz, a frame is 4 bytes and a second is 176400 bytes. While
    // recording, 200000 buffered bytes convert 176400 and keep 23600. On the final flush, the
    // largest whole-frame part converts.
    const size_t n = all ? raw_.size() - raw_.size() % frame : raw_.size() - raw_.size() % second;
    if (n == 0) return;
    const std::vector<uint8_t> converted = pcm_to_voice(format_, std::span(raw_.data(), n));
    raw_.erase(raw_.begin(), raw_.begin() + ptrdiff_t(n));
    // On the final flush, a trailing partial frame is dropped.
    if (all) raw_.clear();
    voice_.insert(
        voice_.end(), converted.begin(),
        converted.begin() + ptrdiff_t(std::min(converted.size(), max_bytes - std::min(max_bytes, voice_.size()))));
    // Once the cap is reached, buffered input is discarded since none of it can be kept.
    if (voice_.size() >= max_bytes) raw_.clear();
}

orbel_client_record::orbel_client_record(std::unique_ptr<orbel_voice_recorder> recorder, const QString& wav_path,
                                         QWidget* parent)
    : QDialog(parent), recorder_(std::move(recorder)), wav_path_(wav_path) {
    setObjectName("147");
    setWindowTitle(QStringLiteral("正在录音"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    label->setMinimumSize(240, 40);
    layout->addWidget(label);
    layout->addLayout(orbel_dialog_buttons(this));
    orbel_dialog_keys::install(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Stops the input even when the dialog is deleted without done().
orbel_client_record::~orbel_client_record() { recorder_->stop(); }

// The recorder stops before saving, so the WAV holds everything taken, including the flushed
// remainder.
void orbel_client_record::done(int result) {
    recorder_->stop();
    // Only the first done() writes, so a later one cannot overwrite the file.
    if (!saved_) {
        saved_ = true;
        const std::vector<uint8_t> wav = voice_wav_bytes(recorder_->voice());
        QSaveFile file(wav_path_);
        // QSaveFile replaces the file only on commit. If it cannot open, no record.wav exists, and
        // the voice answer is empty.
        if (file.open(QIODevice::WriteOnly)) {
            file.write(reinterpret_cast<const char*>(wav.data()), qint64(wav.size()));
            file.commit();
        }
    }
    QDialog::done(result);
}
