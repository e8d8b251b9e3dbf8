// The main window's form description: one row per control, in creation (and stacking) order.
#pragma once

#include "window/app/Unit1.h"
#include "window/app/toolkit/TColor.h"

#include <array>
#include <variant>

class TBitmap;

using ControlSlot = std::variant<TPanel* TForm1::*, TImage* TForm1::*, TBitBtn* TForm1::*, TLabel* TForm1::*,
                                 TGroupBox* TForm1::*, TRadioButton* TForm1::*>;

struct ControlRow {
    ControlSlot member;
    const char* name;
    const char* parent; // nullptr: the form itself
    int left, top, width, height;
    const char* caption = nullptr;
    int tabOrder = -1; // -1: not in the keyboard order
    bool visible = true;
    bool checked = false;
    bool transparent = false;
    void (*picture)(TBitmap&) = nullptr;
    void (TForm1::*onClick)(TObject*) = nullptr;
    void (TForm1::*onMouseDown)(TObject*, TMouseButton, TShiftState, int, int) = nullptr;
    void (TForm1::*onMouseMove)(TObject*, TShiftState, int, int) = nullptr;
};

struct FormRow {
    const char* caption;
    int clientWidth, clientHeight;
    TColor colour;
    void (TForm1::*onClose)(TObject*, TCloseAction&);
};

extern const FormRow kForm1;
extern const std::array<ControlRow, 16> kForm1Controls;

// Builds every control of the description into `form`, with its settings and handlers.
void LoadForm1(TForm1& form);
