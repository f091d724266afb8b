#pragma once

struct CurrentImage;
class ImageView;

// Makes the view's picture an 8-bit bitmap the size of the file's temperature grid and takes
// the grid's size as the image's size and its stamp's size.
void CreateGridPicture(CurrentImage &image, ImageView &view, int width, int height);
