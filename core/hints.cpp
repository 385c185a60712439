/*
 * Maps an id to a sentence of help. Menu commands, controls and the IDH_ situations all come
 * through one function, so their numbers share one space. Three runs of consecutive ids are tested
 * first and get one text per run; a switch then answers for single ids. Some answers are patterns,
 * whose "%s" the caller has to fill in before showing them.
 */
#include "core/hints.h"

#include "core/command_ids.h"

// The result is never null and points to a string literal, so it may be kept as long as the
// program runs and must not be freed.
const char* HintText(int id) {
    // Both ends belong to the range. As the range tests come before the switch, a case whose
    // number fell inside one of them would never be reached.
    if (id >= IDM_ZOOM_FIRST && id <= IDM_ZOOM_LAST)
        return "Set the timeline zoom level.";
    if (id >= IDM_UNDO_LEVEL_FIRST && id <= IDM_UNDO_LEVEL_LAST)
        return "Set number of Undo levels.";
    // An undo id past IDM_UNDO_LAST_HINTED goes on to the switch, and ends with the empty text
    // unless it has a case there.
    if (id >= IDM_UNDO_FIRST && id <= IDM_UNDO_LAST_HINTED)
        return "Undo this thing.";

    // Two labels of equal value do not compile, so the switch also keeps the ids listed in it
    // distinct.
    switch (id) {
    case IDM_NEW: return "Clears the current project.";
    case IDM_DELETE: return "Remove the currently selected object.";
    case IDM_SHOW_LIBRARY: return "Bring the Library to the front.";
    case IDM_SAVE_SETTINGS_ON_EXIT:
        return "Save the layout of the window and rendering settings on exit.";
    case IDM_EXIT: return "Exit the composition window.";
    case IDM_UNDO_POPUP: return "Undo previous actions.";
    case IDM_OPEN: return "Open a previously saved project.";
    case IDM_SAVE: return "Save the current project.";
    case IDM_SAVE_AS: return "Save the current project with a new name.";
    case IDC_RULER:
        return "Drag top to change position, bottom to select preview area. Right click to change "
               "time representation.";
    case IDC_SPLITTER: return "Drag to adjust the proportions between the video and audio windows.";
    // The body of a clip has two ids because the half that is pointed at decides which end the
    // drag goes by.
    case IDH_MEDIA_FIRST_HALF:
        return "Left button to drag from beginning; Double click to play; Right button to adjust "
               "video level.";
    case IDH_MEDIA_SECOND_HALF:
        return "Left button to drag from end; Double click to play; Right button to adjust video "
               "level.";
    case IDH_MEDIA_REPLACE: return "Swap the currently selected media clip for a different one.";
    case IDM_ENABLE_ALPHA:
        return "Enable or Disable overlay for the selected clip. Using alpha channel and/or "
               "transparancy graphs are examples of overlay.";
    // Media, transitions and effects have their own edge ids but share the wording; to give one
    // kind its own text, take its label out of the group.
    case IDH_MEDIA_START_EDGE:
    case IDH_TRANSITION_START_EDGE:
    case IDH_EFFECT_START_EDGE: return "Left button drag to change start time.";
    case IDH_MEDIA_END_EDGE:
    case IDH_TRANSITION_END_EDGE:
    case IDH_EFFECT_END_EDGE: return "Left button drag to change end time.";
    case IDM_SEPARATE: return "Separate audio from video.";
    case IDM_TRANSITION_PARAMETERS: return "Adjust the parameters of the selected transition.";
    // The menu command and the control for the same choice are listed together, so that both show
    // the same words.
    case IDM_TRANSITION_INPUT:
    case IDC_CHOOSE_INPUT: return "Add clips and/or remove clips from the Input channel.";
    case IDM_TRANSITION_OUTPUT:
    case IDC_CHOOSE_OUTPUT: return "Add clips and/or remove clips from the Output channel.";
    case IDH_TRANSITION_FIRST_HALF:
    case IDH_EFFECT_FIRST_HALF:
        return "Left button to drag from beginning; Double click to change params; Right button to "
               "adjust video level.";
    case IDH_TRANSITION_SECOND_HALF:
    case IDH_EFFECT_SECOND_HALF:
        return "Left button to drag from end; Double click to change params; Right button to "
               "adjust video level.";
    case IDM_TRANSITION_SWAP:
    case IDC_SWAP_SOURCES: return "Swap the Input and Output channels.";
    case IDH_TRANSITION_REPLACE:
        return "Swap the currently selected transition clip for a different one.";
    case IDM_EFFECT_PARAMETERS: return "Adjust the parameters of the selected effect.";
    // Source 1 has two control ids, IDC_CHOOSE_SOURCE and IDC_CHOOSE_SOURCE_1; source 2 has one.
    case IDM_EFFECT_SOURCE_1:
    case IDC_CHOOSE_SOURCE:
    case IDC_CHOOSE_SOURCE_1: return "Add clips and/or remove clips from the source 1 channel.";
    case IDM_EFFECT_SOURCE_2:
    case IDC_CHOOSE_SOURCE_2: return "Add clips and/or remove clips from the source 2 channel.";
    case IDM_EFFECT_SWAP: return "Swap the source 1 and 2 channels.";
    case IDH_EFFECT_REPLACE: return "Swap the currently selected effect for a different one.";
    case IDM_BACKGROUND_COLOR: return "Change the background color.";
    // The function does not know whether the mode is on, so the text that both ids share names
    // both directions.
    case IDM_RELATIVE_MODE:
    case IDM_RELATIVE_MODE_OFF: return "Turn Relative Mode on or off.";
    case IDH_PREVIEW_SETTINGS: return "Adjust Preview settings.";
    case IDM_OUTPUT_SETTINGS: return "Adjust final make settings.";
    case IDM_INTERFACE_FONT: return "Change the inferface font.";
    case IDH_SHOW_BARS:
    case IDH_HIDE_BARS: return "Show or hide the menu and title bars.";
    case IDM_SPLIT_SCREEN: return "Split the Composition window to see both audio and video.";
    case IDM_SHOW_STATUS_BAR: return "Show or hide status bar.";
    case IDM_PREVIEW_WHILE_RENDER: return "Turn Preview window on or off.";
    case IDM_SHOW_VIDEO_LEVELS: return "Show or hide video level graphs.";
    case IDM_SHOW_VOLUME: return "Show or hide volume graphs.";
    case IDM_SHOW_MARKERS: return "Show or hide markers.";
    case IDM_TITLES_ONLY: return "Represent clips by their titles only.";
    case IDM_END_PICTURES: return "Represent clips by their first and last images.";
    case IDM_FILMSTRIPS: return "Represent clips by filmstrip style images.";
    case IDM_HELP: return "Start help for MAVEK.";
    case IDM_ABOUT: return "About MAVEK.";
    case IDM_MAKE_FILE_SELECTION: return "Render the final file. From the selected area only.";
    case IDM_MAKE_FILE: return "Render the final file. From the entire workspace.";
    case IDM_PLAY_SELECTION: return "Render then play the selected preview section.";
    case IDM_PLAY_PROJECT: return "Play the entire project.";
    case IDM_SPLIT_TOOL: return "Turn the mavek tool on or off.";
    // Unlike Relative Mode, the split tool has a separate text for its off command.
    case IDM_SPLIT_TOOL_OFF: return "Turn mavek tool off.";
    case IDH_CLIP_SPEED: return "Change the speed of the selected clip.";
    // A pattern for one text: FillIn with "50" gives "video level: 50 ; CTRL to add points" and so
    // on. Shown unfilled, the "%s" would be seen by the user.
    case IDH_VIDEO_LEVEL: return "video level: %s ; CTRL to add points; SHIFT to delete points.  ";
    case IDH_VOLUME_LEVEL:
        return "Volume level: %s ; CTRL to add points; SHIFT to delete points.  ";
    case IDH_SPLIT_CLIP: return "Left click on a clip to split it in two.";
    case IDH_DRAG_GRIP: return "Left button drag to move window. Right click to see credits.";
    // Takes two texts, in this order: the position, then the new length. FillIn goes by place
    // alone, so swapped arguments would go unnoticed.
    case IDH_TRIM_POSITION: return "Position within clip %s ; New clip length %s .  ";
    // Has no "%s", so it can be shown as it stands, without a frame number.
    case IDH_RENDERING: return "Rendering Frames. Press ESC to cancel.";
    // The current frame comes first and the total second: "3" and "120" give "Rendering Frame 3 of
    // 120."
    case IDH_RENDERING_FRAME: return "Rendering Frame %s of %s. Press ESC to cancel.";
    case IDH_CALCULATING_PALETTE:
        return "Calculating Palette from Frame %s of %s. Press ESC to cancel.";
    case IDM_BIG_EFFECTS_DIALOG:
        return "Use dialog boxes designed for screens larger than 640 by 480";
    case IDM_PREVIEW_WHEN_DRAG:
        return "Show preview when an item is moved or an endpoint is adjusted";
    case IDH_NO_AUDIO_IN_VIDEO_AREA:
        return "CANNOT drop Audio in the Video section of the composition window.";
    case IDH_NO_VIDEO_IN_SOUND_AREA:
        return "CANNOT drop Video in the Audio section of the composition window.";
    case IDH_ADD_CLIP: return "Add a new multimedia clip to the project.";
    case IDH_CLIP_NOT_PLAYABLE:
        return "This clip's file cannot play straight from disk: play the project, which renders "
               "it first.";
    // An empty text rather than null, so that callers can pass the result on without a test.
    default: return "";
    }
}
