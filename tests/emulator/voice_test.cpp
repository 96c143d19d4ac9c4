/*
 * Tests voice handling on both sides of a call. A WAV recording in the media folder is turned into
 * AMR, and a recorder converts the capture device's format to 8 kHz unsigned 8-bit and caps its
 * length. The record dialog saves the WAV however it is closed, and received AMR is converted to
 * 16-bit samples and to the output device's format. On machines without audio devices, the dialogs
 * and the player still run and still write or remove their files.
 */
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

#include "client/orbel_test_support.h"
#include "emulator/amr_wav.h"
#include "emulator/orbel_client_device_dialogs.h"
#include "emulator/orbel_client_music.h"
#include "emulator/orbel_client_record.h"
#include "fake_media.h"

namespace {

// Builds 8 kHz unsigned 8-bit PCM: a sine of amplitude 80 around the midpoint 128, so values stay
// within 48..208.
std::vector<uint8_t> tone8(int samples, double hz) {
    std::vector<uint8_t> pcm(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        pcm[size_t(i)] = uint8_t(128 + std::lround(80 * std::sin(2 * M_PI * hz * i / 8000)));
    return pcm;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray as_bytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

TEST(Voice, RecordedWavBecomesAmrAndNothingStaleComesBack) {
    orbel_test_app();
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    write(folder + "record.wav", as_bytes(voice_wav_bytes(tone8(8000, 400))));
    const auto amr = orbel_recorded_voice(folder);
    ASSERT_TRUE(amr);
    // 8000 samples is one second at 8 kHz, which gives 50 frames of 160 samples: a 6-byte header
    // plus 50 frames of 13 bytes, 656 bytes in all.
    EXPECT_EQ(amr->size(), 6 + 50 * 13);
    EXPECT_TRUE(amr->startsWith("#!AMR\n"));

    // An old "record.amr" never stands in for a missing or voiceless
    // recording, and no file is left for either.
    struct {
        const char* name;
        std::optional<QByteArray> wav;
    } cases[] = {
        {"no record.wav", std::nullopt},
        {"empty record.wav", QByteArray()},
        {"no samples", as_bytes(voice_wav_bytes({}))},
        {"under one frame", as_bytes(voice_wav_bytes(tone8(159, 400)))},
    };
    for (auto& c : cases) {
        QFile::remove(folder + "record.wav");
        if (c.wav) write(folder + "record.wav", *c.wav);
        // A valid AMR is planted before each call, so the check below proves that the call removes
        // it rather than returning it.
        write(folder + "record.amr", *amr);
        EXPECT_FALSE(orbel_recorded_voice(folder)) << c.name;
        EXPECT_FALSE(QFile::exists(folder + "record.amr")) << c.name;
    }
}

TEST(Recorder, ConvertsTheDevicesFormatAndStopsGrowingAtTenMinutes) {
    orbel_test_app();
    // 2.5 s of 48 kHz float stereo in uneven pieces: 8 kHz, 8-bit, whole.
    orbel_voice_recorder recorder;
    recorder.set_capture_format({48000, 2, pcm_sample::f32});
    // 240000 floats are 120000 stereo frames, or 2.5 s at 48 kHz.
    std::vector<float> pcm(48000 * 5 / 2 * 2);
    // i / 2 is integer division, so both channels of a frame carry the same value.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.5f * float(std::sin(2 * M_PI * 1000 * double(i / 2) / 48000));
    const char* p = reinterpret_cast<const char*>(pcm.data());
    const size_t total = pcm.size() * sizeof(float);
    // Piece sizes run 1, 10, 73, 514, 3601, 25210, and so on. They are not multiples of a float or
    // of a frame, so samples are split across calls to take.
    for (size_t at = 0, piece = 1; at < total; at += piece, piece = piece * 7 % 40961 + 3)
        recorder.take(p + at, std::min(piece, total - at));
    recorder.stop();
    // 2.5 s at 8000 one-byte samples per second is 20000 bytes, give or take resampling edges.
    EXPECT_NEAR(double(recorder.voice().size()), 20000, 2);
    int crossings = 0;
    for (size_t i = 1; i < recorder.voice().size(); ++i)
        crossings += (recorder.voice()[i - 1] < 128) != (recorder.voice()[i] < 128);
    // A sine crosses the midpoint twice per cycle: 2 × 1000 × 2.5 = 5000.
    EXPECT_NEAR(crossings, 5000, 250);  // 1 kHz for 2.5 s

    orbel_voice_recorder native;
    const std::vector<char> minute(8000 * 60, char(128));
    // Eleven minutes of silence is 5280000 bytes offered; only the first ten minutes, 4800000
    // bytes, may be kept.
    for (int m = 0; m < 11; ++m) native.take(minute.data(), minute.size());
    EXPECT_EQ(native.voice().size(), orbel_voice_recorder::max_bytes);
    EXPECT_EQ(orbel_voice_recorder::max_bytes, 8000u * 600);
}

TEST(RecordDialog, EveryWayOutSavesTheRecording) {
    orbel_test_app();
    enum way { ok, cancel, escape };
    for (way w : {ok, cancel, escape}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("record.wav");
        orbel_client_record dialog(std::make_unique<orbel_voice_recorder>(), path);
        EXPECT_EQ(dialog.objectName(), "147");
        EXPECT_EQ(dialog.windowTitle(), "正在录音");
        dialog.show();
        // A screenshot is saved only when the variable is set, and only on the OK pass.
        if (const char* dir = std::getenv("VUX_SHOT_DIR"); dir && w == ok)
            dialog.grab().save(QString(dir) + "/record.png");
        const std::vector<uint8_t> voice = tone8(8000, 400);
        dialog.recorder().take(reinterpret_cast<const char*>(voice.data()), voice.size());
        if (w == ok) dialog.findChild<QPushButton*>("1")->click();
        if (w == cancel) dialog.findChild<QPushButton*>("2")->click();
        if (w == escape) QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), w == ok ? QDialog::Accepted : QDialog::Rejected) << w;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << w;
        const QByteArray wav = f.readAll();
        std::vector<uint8_t> amr;
        // One second of tone must come back as 50 AMR frames whichever way the dialog was left.
        EXPECT_EQ(
            wav_to_amr_bytes(std::span(reinterpret_cast<const uint8_t*>(wav.constData()), size_t(wav.size())), amr), 50)
            << w;
    }
}

TEST(Player, VoiceToTheDevicesFormatKeepsLengthPitchAndLevel) {
    std::vector<int16_t> voice(8000);
    for (size_t i = 0; i < voice.size(); ++i)
        voice[i] = int16_t(std::lround(16000 * std::sin(2 * M_PI * 1000 * double(i) / 8000)));
    const std::vector<uint8_t> out = voice_to_pcm(voice, {48000, 2, pcm_sample::f32});
    // One second at 48 kHz, two channels, four bytes per float: 384000 bytes.
    ASSERT_EQ(out.size(), 48000u * 2 * 4);
    std::vector<float> f(out.size() / 4);
    std::memcpy(f.data(), out.data(), out.size());
    int crossings = 0;
    double sum = 0;
    for (size_t k = 0; k < f.size() / 2; ++k) {
        ASSERT_EQ(f[2 * k], f[2 * k + 1]);
        sum += double(f[2 * k]) * f[2 * k];
        if (k > 0) crossings += (f[2 * k - 2] < 0) != (f[2 * k] < 0);
    }
    // A 1 kHz tone over one second crosses zero about 2000 times, so the pitch survives the
    // sixfold upsampling.
    EXPECT_NEAR(crossings, 2000, 100);
    // The RMS of a sine is its peak over √2: 16000 / 32768 ≈ 0.488, which gives about 0.345 after
    // scaling to float.
    EXPECT_NEAR(std::sqrt(sum / double(f.size() / 2)), 16000 / 32768.0 / std::sqrt(2.0), 0.05);

    const std::vector<uint8_t> u8 = voice_to_pcm(voice, {8000, 1, pcm_sample::u8});
    ASSERT_EQ(u8.size(), 8000u);
    // Sample 0 is sin 0, which maps to the unsigned midpoint.
    EXPECT_EQ(u8[0], 128);
    // At i = 2 the phase is 2π·1000·2/8000 = π/2. 16000/32768 × 127 ≈ 62.0 rounds to 62, giving
    // 190.
    EXPECT_EQ(u8[2], 128 + std::lround(16000 / 32768.0 * 127));  // the crest at 90 degrees
}

TEST(Player, ReceivedVoiceIsConvertedAndAFailedStepReplaysNothingOld) {
    orbel_test_app();
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    std::vector<uint8_t> amr;
    // One second of tone encodes to 50 frames, which decode to 8000 16-bit samples, the 16000
    // bytes checked below.
    wav_to_amr_bytes(voice_wav_bytes(tone8(8000, 400)), amr);
    const QByteArray samples = orbel_received_voice(folder, as_bytes(amr));
    EXPECT_EQ(samples.size(), 16000);
    EXPECT_TRUE(QFile::exists(folder + "receive.wav"));

    struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not AMR", "RIFF....WAVE"},
        {"no frame", "#!AMR\n"},
        {"cut first frame", QByteArray("#!AMR\n\x04\x01\x02", 9)},
    };
    for (auto& c : cases) {
        EXPECT_TRUE(orbel_received_voice(folder, c.bytes).isEmpty()) << c.name;
        QFile wav(folder + "receive.wav");  // absent, or a WAV of no frames
        // After a failure, the file left behind must not hold decoded audio from the successful
        // call above.
        EXPECT_TRUE(!wav.open(QIODevice::ReadOnly) || wav.size() == wav_header_size) << c.name;
    }
}

// The received voice is written and converted before the device is
// opened: without one nothing plays, and the files are there all the same.
TEST(Player, NoAudioOutputPlaysNothingButWritesTheReceivedVoice) {
    orbel_test_app();
    // Runs only where Qt lists no audio output, since the expectations assume play finds none.
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio output";
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    orbel_client_music music(folder);
    std::vector<uint8_t> amr;
    wav_to_amr_bytes(voice_wav_bytes(tone8(8000, 400)), amr);
    EXPECT_EQ(music.play(as_bytes(amr)), 0);
    EXPECT_FALSE(music.playing());
    QFile written(folder + "receive.amr");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), as_bytes(amr));
    // The WAV holds a header plus the 16000 bytes decoded from one second of AMR.
    EXPECT_EQ(QFileInfo(folder + "receive.wav").size(), wav_header_size + 16000);
}

TEST(VoiceDevice, NoAudioInputStillShowsTheDialogAndAnswersNothingOnClose) {
    orbel_test_ui ui;
    if (!QMediaDevices::audioInputs().isEmpty()) GTEST_SKIP() << "this machine has an audio input";
    QTemporaryDir dir;
    QWidget client;
    orbel_client_device_dialogs devices(&client, devices_context(dir.path()));
    QDir().mkpath(devices.media_folder());
    // Stale files are planted so the test can show that none of them is answered or kept after a
    // recording with no input.
    write(devices.media_folder() + "record.amr", "#!AMR\nold");
    write(devices.media_folder() + "record.wav", "old");

    std::vector<std::optional<QByteArray>> answers;
    devices.open_capture("voice", [&](std::optional<QByteArray> bytes) { answers.push_back(bytes); });
    ASSERT_NE(devices.capture_dialog(), nullptr);
    EXPECT_EQ(devices.capture_dialog()->objectName(), "147");
    // Letting the event loop turn once shows that no answer is sent before the dialog is closed.
    QTest::qWait(0);
    EXPECT_TRUE(answers.empty());
    devices.capture_dialog()->findChild<QPushButton*>("1")->click();
    ASSERT_EQ(answers.size(), 1u);
    // The answer is nullopt, not empty bytes, and the check below confirms that no message box was
    // shown.
    EXPECT_FALSE(answers[0]);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(devices.media_folder() + "record.amr"));
    // A header with no frames plays nothing and returns 0.
    EXPECT_EQ(devices.play_voice("#!AMR\n"), 0);
}

}  // namespace
