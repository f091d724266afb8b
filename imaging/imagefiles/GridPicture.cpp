/*
 * Sizes the view's picture to the temperature grid and records that size on the current image.
 */
#include "imaging/imagefiles/GridPicture.h"

#include "imaging/imagefiles/ImageView.h"
#include "imaging/state/CurrentImage.h"

#include "platform/PictureBuffer.h"

void CreateGridPicture(CurrentImage &image, ImageView &view, int width, int height)
{
    PictureBuffer &picture = view.picture();
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    picture.CreateImage(8, width, height, 0);
    // The buffer's size is read back from the picture, while the stamp and image sizes take the
    // requested grid size.
    image.gBufWidth = picture.ImageWidth();
    image.gBufHeight = picture.ImageHeight();
    image.gStamp.Width = short(width);
    image.gStamp.Height = short(height);
    image.gImageWidth = width;
    image.gImageHeight = height;
}
