#pragma once

// What the loading of the two settings files and the judgement of a stored copy both know of their keys.

// More languages than any installation offers: a larger count is damage, never a list to build.
constexpr int kMaxLanguageCount = 100;

// The [AlarmConfig] sound of one event index.
struct EventSound
{
    const char* key; // null: the index has no key of its own
    const char* file;
};

// Indices 0 to 54; 55 to 60 belong to no event.
constexpr int kKeyedEventSounds = 55;
extern const EventSound kEventSounds[kKeyedEventSounds];
