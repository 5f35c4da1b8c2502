#include "SoundBank.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "SoundBuffer.h"

namespace soundgen {
namespace {

constexpr double tau = 6.283185307179586;

double hz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// 0 at both ends of a note of `length` seconds: linear rise over `attack`, fall over `release`.
double edges(double t, double length, double attack, double release) {
    double in = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double out = release > 0 ? std::min(1.0, std::max(0.0, (length - t) / release)) : 1.0;
    return in * out;
}

// A plucked string: a few harmonics, a quick decay.
auto pluck(double f, double length, double decay, float amp) {
    return [=](double t) {
        double s = std::sin(tau * f * t) + 0.35 * std::sin(2 * tau * f * t) +
                   0.12 * std::sin(3 * tau * f * t);
        return static_cast<float>(amp * s * std::exp(-t * decay) * edges(t, length, 0.004, 0.03));
    };
}

// A soft pad: three slightly detuned sines.
auto pad(double f, double length, float amp) {
    return [=](double t) {
        double s = std::sin(tau * f * t) + 0.7 * std::sin(tau * f * 1.004 * t + 1.0) +
                   0.7 * std::sin(tau * f * 0.996 * t + 2.0) + 0.15 * std::sin(2 * tau * f * t);
        return static_cast<float>(amp * s * edges(t, length, 0.25, 0.45));
    };
}

auto bass(double f, double length, float amp) {
    return [=](double t) {
        double s = std::sin(tau * f * t) + 0.25 * std::sin(2 * tau * f * t);
        return static_cast<float>(amp * s * std::exp(-t * 2.5) * edges(t, length, 0.01, 0.08));
    };
}

// A bell: inharmonic partials that die away faster the higher they are.
auto bell(double f, double length, float amp) {
    return [=](double t) {
        double s = std::sin(tau * f * t) + 0.5 * std::sin(tau * f * 2.76 * t) * std::exp(-t * 6) +
                   0.25 * std::sin(tau * f * 5.4 * t) * std::exp(-t * 10);
        return static_cast<float>(amp * s * std::exp(-t * 2.2) * edges(t, length, 0.003, 0.1));
    };
}

// A kick drum: a sine falling from 130 Hz to 45 Hz.
auto kick(float amp) {
    return [=](double t) {
        double phase = tau * (45 * t + (130 - 45) / 18.0 * (1 - std::exp(-18 * t)));
        return static_cast<float>(amp * std::sin(phase) * std::exp(-t * 9) *
                                  edges(t, 0.35, 0.002, 0.05));
    };
}

// A soft hi-hat: high-passed noise, very short.
void hat(SoundBuffer& b, Noise& noise, double start, float amp) {
    OnePole filter(5000, b.sampleRate());
    b.addNote(start, 0.05, [&](double t) {
        return static_cast<float>(amp * filter.highPass(noise.next()) * std::exp(-t * 80) *
                                  edges(t, 0.05, 0.001, 0.01));
    });
}

struct Chord {
    int root;                // MIDI note of the bass
    std::vector<int> tones;  // MIDI notes of the pad and the arpeggio
};

// The level music: C, G, Am, F at 120 beats a minute, four bars, looping.
void levelMusic(SoundBuffer& b) {
    const double beat = 0.5;
    const std::vector<Chord> chords = {
        {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};
    const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    Noise noise(7);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        double start = bar * 4 * beat;
        const Chord& c = chords[bar];
        for (int tone : c.tones)
            b.addNote(start, 4 * beat + 0.4, pad(hz(tone), 4 * beat + 0.4, 0.05f));
        b.addNote(start, 1.8 * beat, bass(hz(c.root), 1.8 * beat, 0.3f));
        b.addNote(start + 2 * beat, 1.8 * beat, bass(hz(c.root), 1.8 * beat, 0.25f));
        for (int i = 0; i < 8; ++i) {
            int note = c.tones[arpeggio[i]] + 12;
            b.addNote(start + i * beat / 2, 0.4, pluck(hz(note), 0.4, 7, i % 2 ? 0.09f : 0.12f));
        }
        for (int i = 0; i < 4; ++i) hat(b, noise, start + i * beat + beat / 2, 0.05f);
    }
    b.normalize(0.6f);
}

// The dance music: Am, F, C, G at 130 beats a minute with a kick on every beat.
void danceMusic(SoundBuffer& b) {
    const double beat = 60.0 / 130;
    const std::vector<Chord> chords = {
        {45, {69, 72, 76}}, {41, {69, 72, 77}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}};
    const int riff[8] = {0, 2, 1, 2, 0, 2, 1, 0};
    Noise noise(11);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        double start = bar * 4 * beat;
        const Chord& c = chords[bar];
        for (int i = 0; i < 4; ++i) {
            b.addNote(start + i * beat, 0.35, kick(0.5f));
            hat(b, noise, start + i * beat + beat / 2, 0.08f);
            b.addNote(start + i * beat + beat / 2, beat / 2,
                      bass(hz(c.root + 12), beat / 2, 0.22f));
        }
        for (int i = 0; i < 8; ++i)
            b.addNote(start + i * beat / 2, 0.3, pluck(hz(c.tones[riff[i]]), 0.3, 9, 0.13f));
    }
    b.normalize(0.6f);
}

// A short bright tick.
void buttonClick(SoundBuffer& b) {
    Noise noise(3);
    OnePole filter(3000, b.sampleRate());
    b.addNote(0, b.seconds(), [&](double t) {
        double tone = std::sin(tau * 1500 * t) * std::exp(-t * 70);
        double tick = filter.highPass(noise.next()) * std::exp(-t * 400);
        return static_cast<float>((0.8 * tone + 0.5 * tick) * edges(t, b.seconds(), 0.001, 0.01));
    });
    b.normalize(0.7f);
}

// A rising arpeggio of bells over a major chord.
void levelComplete(SoundBuffer& b) {
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        double start = i * 0.12;
        b.addNote(start, b.seconds() - start,
                  bell(hz(notes[i]), b.seconds() - start, i == 3 ? 0.35f : 0.25f));
    }
    for (int tone : {60, 64, 67})
        b.addNote(0.36, b.seconds() - 0.36, pad(hz(tone), b.seconds() - 0.36, 0.08f));
    b.normalize(0.8f);
}

// Four falling notes, the last long with a vibrato.
void levelFail(SoundBuffer& b) {
    const int notes[4] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        double start = i * 0.35;
        double length = i == 3 ? b.seconds() - start : 0.33;
        double f = hz(notes[i]);
        double phase = 0;
        double step = 1.0 / b.sampleRate();
        b.addNote(start, length, [=](double t) mutable {
            double vibrato = i == 3 ? 1 + 0.012 * std::sin(tau * 5.5 * t) : 1;
            phase += tau * f * vibrato * step;
            double s = 0;
            for (int k = 1; k <= 5; ++k) s += std::sin(k * phase) / k;
            double wah = 0.6 + 0.4 * std::sin(std::min(1.0, t / length) * tau / 2);
            return static_cast<float>(0.2 * s * wah * edges(t, length, 0.02, 0.12));
        });
    }
    b.normalize(0.8f);
}

// One second of a diesel idle: harmonics of 50 Hz, pulsing at 25 Hz, with a
// few rough partials; every frequency is a whole number of cycles per second,
// so the loop is seamless.
void engineHum(SoundBuffer& b) {
    struct Partial {
        double f, amp, phase;
    };
    std::vector<Partial> partials;
    for (int k = 1; k <= 8; ++k) partials.push_back({50.0 * k, 1.0 / k, 0.3 * k});
    for (double f : {73.0, 131.0, 187.0, 239.0}) partials.push_back({f, 0.12, f / 10});
    b.addNote(0, b.seconds(), [&](double t) {
        double s = 0;
        for (const Partial& p : partials) s += p.amp * std::sin(tau * p.f * t + p.phase);
        double pulse = 0.75 + 0.25 * std::sin(tau * 25 * t);
        return static_cast<float>(s * pulse);
    });
    b.normalize(0.7f);
}

// A pneumatic door: a hiss of band-passed noise, then a soft thump as it closes.
void door(SoundBuffer& b) {
    Noise noise(5);
    OnePole low(4000, b.sampleRate()), high(900, b.sampleRate());
    b.addNote(0, 0.6, [&](double t) {
        float band = high.highPass(low.lowPass(noise.next()));
        return static_cast<float>(0.6 * band * edges(t, 0.6, 0.03, 0.35));
    });
    OnePole thumpFilter(400, b.sampleRate());
    b.addNote(0.55, b.seconds() - 0.55, [&](double t) {
        double tone = std::sin(tau * (60 * t + 30 / 12.0 * (1 - std::exp(-12 * t))));
        double knock = thumpFilter.lowPass(noise.next());
        return static_cast<float>((0.8 * tone + 0.6 * knock) * std::exp(-t * 14) *
                                  edges(t, b.seconds() - 0.55, 0.002, 0.05));
    });
    b.normalize(0.8f);
}

// Two quick square-ish notes, the second ringing out.
void coin(SoundBuffer& b) {
    auto square = [](double f, double length, double decay) {
        return [=](double t) {
            double s = std::sin(tau * f * t) + std::sin(3 * tau * f * t) / 3 +
                       std::sin(5 * tau * f * t) / 5;
            return static_cast<float>(0.3 * s * std::exp(-t * decay) *
                                      edges(t, length, 0.002, 0.02));
        };
    };
    b.addNote(0, 0.07, square(hz(83), 0.07, 0));
    b.addNote(0.07, b.seconds() - 0.07, square(hz(88), b.seconds() - 0.07, 9));
    b.normalize(0.7f);
}

// A two-tone bus horn, a minor third apart.
void horn(SoundBuffer& b) {
    b.addNote(0, b.seconds(), [&](double t) {
        double s = 0;
        for (double f : {311.0, 370.0}) {
            double wobble = 1 + 0.003 * std::sin(tau * 6 * t);
            for (int k = 1; k <= 6; ++k)
                s += std::sin(tau * f * k * wobble * t) / (k * k * 0.6 + 0.4);
        }
        return static_cast<float>(s * edges(t, b.seconds(), 0.02, 0.08));
    });
    b.normalize(0.7f);
}

struct Recipe {
    double seconds;
    bool loops;
    std::function<void(SoundBuffer&)> make;
};

const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> r = {
        {"buttonclick", {0.06, false, buttonClick}},
        {"GPSound", {8.0, true, levelMusic}},
        {"DanceMusic", {16 * 60.0 / 130, true, danceMusic}},
        {"LevelCompleteSound", {1.6, false, levelComplete}},
        {"LevelFailsound", {2.0, false, levelFail}},
        {"EngineHum", {1.0, true, engineHum}},
        {"Door", {0.9, false, door}},
        {"Coin", {0.4, false, coin}},
        {"Horn", {0.8, false, horn}},
    };
    return r;
}

}  // namespace

const std::vector<std::string>& SoundBank::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> out;
        for (const auto& [name, recipe] : recipes()) out.push_back(name);
        return out;
    }();
    return n;
}

bool SoundBank::make(const std::string& name, int sampleRate, std::vector<float>& out) {
    auto it = recipes().find(name);
    if (it == recipes().end()) return false;
    SoundBuffer buffer(it->second.seconds, sampleRate, it->second.loops);
    it->second.make(buffer);
    out = std::move(buffer.samples());
    return true;
}

}  // namespace soundgen
