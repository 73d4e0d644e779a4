// Writes the default alarm sounds: one short tone pattern per file, each file its own pitch and rhythm
// so that an operator can tell the alarms apart by ear; and the fingerprint page's prompts, named by
// language in the folder itself. Run by the build:
//     alarmtones <output folder>
// creates <output folder>/en/*.wav, <output folder>/zh_cn/*.wav, the fingerprint prompts
// <output folder>/f*.wav and the intercom's ring, ring-back and waiting tone <output folder>/VideoTalk/*.wav (16-bit
// mono PCM).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The default file of every sound setting (the same names in each language folder).
const char* const kFiles[] = {
    "default.wav",
    "video lost.wav",
    "video shelter.wav",
    "motion detect.wav",
    "audio abnormal.wav",
    "mutation dection.wav",
    "defocus detect.wav",
    "low voltage.wav",
    "high voltage.wav",
    "device offline.wav",
    "IPC offline.wav",
    "IPC external alarm.wav",
    "Alarm box alarm.wav",
    "Coaxial alarm.wav",
    "external alarm.wav",
    "trip wire.wav",
    "intrusion.wav",
    "scene change.wav",
    "abandoned.wav",
    "missing.wav",
    "face detect.wav",
    "face recognition.wav",
    "blacklist.wav",
    "stranger.wav",
    "stay detect.wav",
    "fight detect.wav",
    "tumble detect.wav",
    "man num detect.wav",
    "distance detect.wav",
    "crowd detect.wav",
    "number counting.wav",
    "wander detection.wav",
    "rioter detection.wav",
    "move detection.wav",
    "parking detection.wav",
    "Human trait.wav",
    "Vehicle trait.wav",
    "Non moto trait.wav",
    "no storage device.wav",
    "storage device error.wav",
    "storage device full.wav",
    "illegal access.wav",
    "Between Temperature.wav",
    "Fire Warning.wav",
    "HotSpot Warning.wav",
    "ColdSpot Warning.wav",
    "Face OverHeat.wav",
    "Smoke Warning.wav",
    "THM phone call.wav",
    "THM smoking.wav",
};

constexpr int kRate = 16000;

void Put16(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(uint8_t(value & 0xff));
    out.push_back(uint8_t((value >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// Beeps of one pitch (a semitone step per file), with a rising second tone on every other file.
std::vector<int16_t> Tone(int index)
{
    const double pi = 3.14159265358979323846;
    const double base = 523.25 * std::pow(2.0, (index % 12) / 12.0);
    const int beeps = 1 + index % 3;
    const bool twoTone = index % 2 == 1;
    const int beepSamples = kRate * 18 / 100;
    const int gapSamples = kRate * 8 / 100;
    std::vector<int16_t> samples;
    for (int b = 0; b < beeps; ++b) {
        const double frequency = (twoTone && b % 2 == 1) ? base * 1.25 : base;
        for (int i = 0; i < beepSamples; ++i) {
            // Short fades at both ends keep the beep free of clicks.
            const double fade = std::min(1.0, std::min(i, beepSamples - i) / (kRate * 0.01));
            const double value = std::sin(2 * pi * frequency * i / kRate) * 0.5 * fade;
            samples.push_back(int16_t(value * 32767));
        }
        samples.insert(samples.end(), size_t(gapSamples), 0);
    }
    return samples;
}

// Notes played one after another, each faded in and out so that it does not click.
std::vector<int16_t> Notes(const std::vector<double>& frequencies, int noteMs, double volume)
{
    const double pi = 3.14159265358979323846;
    const int noteSamples = kRate * noteMs / 1000;
    std::vector<int16_t> samples;
    for (double frequency : frequencies) {
        for (int i = 0; i < noteSamples; ++i) {
            const double fade = std::min(1.0, std::min(i, noteSamples - i) / (kRate * 0.01));
            samples.push_back(int16_t(std::sin(2 * pi * frequency * i / kRate) * volume * fade * 32767));
        }
    }
    return samples;
}

// The fingerprint prompts: a sound per prompt, each in the file of every language it is looked up in.
struct Prompt
{
    std::vector<const char*> files;
    std::vector<double> notes;
    int noteMs;
};

const Prompt kPrompts[] = {
    // A controller's fingerprint was taken: a rising three-note chime.
    {{"fingsuccessfuldu.wav", "fingsuccessfuldu-en.wav"}, {659.25, 783.99, 1046.5}, 120},
    // Put the finger down: a low note rising to a higher one.
    {{"fputdown.wav", "fputdown-en.wav"}, {440.0, 659.25}, 140},
    // Lift the finger: the same two notes falling.
    {{"fmovef.wav", "fmovef-en.wav"}, {659.25, 440.0}, 140},
    // The instrument's template was taken: the chime, higher.
    {{"fingsuccessfulYi.wav", "fingsuccessfulYi-en.wav"}, {783.99, 987.77, 1318.5}, 110},
    // Failures: a falling pair of low notes.
    {{"fingfailureYi.wav", "fingfailureYi-en.wav"}, {392.0, 261.63}, 220},
    {{"fingfailureldu.wav", "fingerfailure-en.wav"}, {349.23, 233.08}, 220},
};

bool WriteWave(const std::string& path, const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    for (char c : std::string("RIFF"))
        out.push_back(uint8_t(c));
    Put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt "))
        out.push_back(uint8_t(c));
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    for (char c : std::string("data"))
        out.push_back(uint8_t(c));
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, uint16_t(s));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    ::mkdir(root.c_str(), 0755);
    for (const char* language : {"en", "zh_cn"}) {
        const std::string folder = root + "/" + language;
        ::mkdir(folder.c_str(), 0755);
        int index = 0;
        for (const char* file : kFiles) {
            if (!WriteWave(folder + "/" + file, Tone(index++))) {
                std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), file);
                return 1;
            }
        }
    }
    // The Chinese prompt has the plain name, every other language's the "-en" one.
    for (const Prompt& prompt : kPrompts) {
        for (const char* file : prompt.files) {
            if (!WriteWave(root + "/" + file, Notes(prompt.notes, prompt.noteMs, 0.45))) {
                std::fprintf(stderr, "cannot write %s/%s\n", root.c_str(), file);
                return 1;
            }
        }
    }
    // The intercom's sounds loop while a call rings: a warbling ring for a call coming in, a calm tone
    // for the ring-back of a call going out, each followed by the pause before it starts again.
    const std::string talkFolder = root + "/VideoTalk";
    ::mkdir(talkFolder.c_str(), 0755);
    std::vector<int16_t> ring;
    for (int i = 0; i < 2; ++i) {
        const std::vector<int16_t> burst = Notes({784.0, 659.25, 784.0, 659.25, 784.0, 659.25, 784.0, 659.25}, 60, 0.45);
        ring.insert(ring.end(), burst.begin(), burst.end());
        ring.insert(ring.end(), size_t(kRate / 5), 0);
    }
    ring.insert(ring.end(), size_t(kRate), 0);
    std::vector<int16_t> ringBack = Notes({425.0}, 1000, 0.35);
    ringBack.insert(ringBack.end(), size_t(kRate * 2), 0);
    // Played once when another caller waits during a session: two short beeps, soft enough not to drown
    // the talk.
    std::vector<int16_t> waiting = Notes({880.0}, 150, 0.3);
    waiting.insert(waiting.end(), size_t(kRate / 8), 0);
    const std::vector<int16_t> second = Notes({880.0}, 150, 0.3);
    waiting.insert(waiting.end(), second.begin(), second.end());
    if (!WriteWave(talkFolder + "/ring.wav", ring) || !WriteWave(talkFolder + "/ringback.wav", ringBack) ||
        !WriteWave(talkFolder + "/waiting.wav", waiting)) {
        std::fprintf(stderr, "cannot write %s\n", talkFolder.c_str());
        return 1;
    }
    return 0;
}
