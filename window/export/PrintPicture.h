// Printing the vector picture, scaled to the printer's page with its aspect kept.
#pragma once

class QPrinter;
struct PictureContent;

// False when the printer could not be started.
bool PrintPicture(QPrinter& printer, const PictureContent& content);
