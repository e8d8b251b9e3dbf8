// Copying the picture to the clipboard, as an image and as PNG data.
#pragma once

struct PictureContent;

void CopyPicture(const PictureContent& content);
