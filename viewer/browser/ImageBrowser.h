#pragma once

class MainMDI;
struct ViewerServices;
struct ViewerState;

// Lets the frame's Thumbnails command show the image browser.
void UseImageBrowser(ViewerServices &services, ViewerState &state, MainMDI &frame);
