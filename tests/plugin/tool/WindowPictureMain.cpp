// Opens the plug-in's window the way a Linux host does and saves a picture of
// it, so the window can be seen without a graphical host:
//
//   tidewell_window_picture <module.so> <picture.png>
//
// It needs a display (DISPLAY); scripts/run gives it a private one. Prints the
// picture's path, or says what failed and exits with 1.
#include "VstEditorWindow.h"
#include "WindowPicture.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " <module.so> <picture.png>\n";
        return 2;
    }

    tidewell_test::VstTestHost::useModule (argv[1]);
    tidewell_test::VstTestHost host;
    if (host.effect == nullptr)
    {
        std::cerr << "window picture: cannot load " << argv[1] << "\n";
        return 1;
    }
    host.start();

    tidewell_test::VstEditorWindow window (host);
    if (! window.hasDisplay())
    {
        std::cerr << "window picture: no display to open the window on\n";
        return 1;
    }
    if (! window.open())
    {
        std::cerr << "window picture: the plug-in shows no window\n";
        return 1;
    }
    const auto picture = window.captureSteady();
    window.close();

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
    if (tidewell_test::isUniform (picture) || ! tidewell_test::writePng (picture, file))
    {
        std::cerr << "window picture: could not take a picture of the window\n";
        return 1;
    }
    std::cout << file.getFullPathName() << "\n";
    return 0;
}
