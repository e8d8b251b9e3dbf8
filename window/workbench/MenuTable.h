// The menu bar as data: one row per entry, in menu order; a new entry is a new row.
#pragma once

#include <QKeySequence>
#include <span>
#include <vector>

class Workbench;

struct MenuRow {
    const char* menu;    // the menu's caption, with its mnemonic
    const char* name;    // how code finds the entry
    const char* caption; // with its mnemonic; null for a separator
    std::vector<QKeySequence::StandardKey> keys;
    std::vector<const char*> extraKeys; // beyond the platform's standard ones, as portable text
    void (Workbench::*run)() = nullptr;
    bool (Workbench::*enabled)() const = nullptr; // null: always
    bool (Workbench::*checked)() const = nullptr; // null: not a checkable entry
};

std::span<const MenuRow> MenuRows();
