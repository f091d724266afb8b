/*
 * Installs the Thumbnails callback: each call builds a fresh browser and shows it modally,
 * destroying it when the call returns.
 */
#include "viewer/browser/ImageBrowser.h"

#include "platform/Dialogs.h"
#include "viewer/browser/LoadIMG.h"
#include "viewer/mainwindow/ViewerServices.h"

void UseImageBrowser(ViewerServices &services, ViewerState &state, MainMDI &frame)
{
    // state and frame are taken by reference and must outlive the callback.
    services.showImageBrowser = [&state, &frame] {
        LoadIMG browser(state, frame);
        Dialogs::current().showModal(browser);
    };
}
