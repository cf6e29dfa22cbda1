#include "control/dispatchcontrol.h"

DispatchControl::DispatchControl(ProjectParams *params, PatternGuesser *guesser)
    : QObject(nullptr), params(params), guesser(guesser)
{
}

void DispatchControl::setMainWindow(MainWindow *window)
{
    mainWindow = window;
}
