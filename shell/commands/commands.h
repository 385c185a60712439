// The main window's commands: one file and one table for each group of menu items.
#pragma once

#include "core/command_ids.h"

#include <windows.h>

#include <cstdint>
#include <span>

struct Item;

// An id that has no command does nothing.
void RunCommand(int id);
void PostCommand(int id);

// A play list reads the project's files, so it is stopped before any command but those marked.
enum Playback { stopsPlaying, keepsPlaying };

struct Command {
    int id;
    void (*run)();
    Playback playback = stopsPlaying;
};
using CommandTable = std::span<const Command>;

extern const CommandTable fileCommands;
extern const CommandTable editCommands;
extern const CommandTable trimCommands;
extern const CommandTable playCommands;
extern const CommandTable itemCommands;
extern const CommandTable projectCommands;
extern const CommandTable viewCommands;
extern const CommandTable libraryCommands;
extern const CommandTable preferenceCommands;

// --- The commands that have a run of ids, each given its place in that run

void ApplyUndoEntry(int index);
void ChooseUndoLevel(int level);
void ChooseZoomLevel(int level); // also the levels beyond the menu's
void AddDeviceFile(int type);

// --- Shared steps

// What the active set shrinks to when there is no memory for its frames.
inline constexpr SIZE fallbackOutputSize = {80, 60};

// The save question. False when the user cancels, or wants the project saved and it is not.
bool OfferToSave();
// The same on the way out of the project: the batch window and what runs in it end once the user
// has chosen to go on, and not before, so that Cancel keeps them.
bool MayLeaveProject();

// Flips a switch with its menu item's check mark, and answers with the new state.
bool Toggle(bool& flag, int id);

// Checks one of a group of menu items, and unchecks the others.
void CheckOneOf(std::initializer_list<int> group, int chosen);
void CheckOneOfRun(int first, int last, int chosen);

// Checks the menu item of the active settings set.
void CheckActiveSettings();

// The current item, unless that is a library item.
Item* PlacedCurrentItem();

// SpanChanged for all times.
void EverythingChanged();

void ClearComposedFrame();
void InvalidateAreas(bool erase = false);

enum class Reveal { AtLeftEdge, AtRightEdge, Centred };

// Scrolls when the play position lies outside the view.
void BringPositionIntoView(Reveal where);

// The part of the composition that a command works on, in ms.
struct TimeSpan {
    int32_t start;
    int32_t end;
};
TimeSpan WholeComposition();
TimeSpan SelectedArea();

// Into the playback slot, which nothing may be playing from.
bool BuildPlaybackList(TimeSpan span);
