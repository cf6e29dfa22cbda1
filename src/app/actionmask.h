#pragma once

#include <QtGlobal>

// The window's action masks: one bit per command of the Project and Warps menus, and how a
// new mask combines with the current one.
namespace ActionMask {
enum Op : quint8 { Enable = 0, Disable = 1, Replace = 2 };

enum FileAction : quint16 {
    NewProject = 1 << 0,
    OpenProject = 1 << 1,
    SaveProject = 1 << 2,
    SaveProjectAs = 1 << 3,
    CloseProject = 1 << 4,
    PrintProject = 1 << 5,
    ExportImages = 1 << 6,
    ProjectParameters = 1 << 7,
    ImportGtt = 1 << 8,
    Preferences = 1 << 9,
    // What a window without a project offers, and what an open project adds or keeps.
    NoProjectFileActions = NewProject | OpenProject | ImportGtt,
    ProjectFileActions = SaveProject | SaveProjectAs | CloseProject | PrintProject | ExportImages |
                         ProjectParameters | Preferences,
};

// Bits 2 and 3 are not used.
enum WarpAction : quint16 {
    ColorWarp = 1 << 0,
    TwistWarp = 1 << 1,
    CopyWarps = 1 << 4,
    SwapWarps = 1 << 5,
    InsertWarp = 1 << 6,
    RemoveWarp = 1 << 7,
    GuessWithIdles = 1 << 8,
    AdvancedModes = 1 << 9,
    LetteringWarp = 1 << 10,
    ColoringStyle = 1 << 11,
    AllWarpActions = 0x0FFF,
};
} // namespace ActionMask
