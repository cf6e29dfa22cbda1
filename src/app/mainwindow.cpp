#include "app/mainwindow.h"

MainWindow::MainWindow(ProjectParams *params, PatternGuesser *guesser, DispatchControl *dispatch,
                       GttExchanger *gttExchanger)
    : QMainWindow(nullptr), params(params), guesser(guesser), gttExchanger(gttExchanger),
      dispatch(dispatch)
{
    resize(500, 300);
}
