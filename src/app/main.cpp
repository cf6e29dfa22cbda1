#include "app/mainwindow.h"
#include "control/dispatchcontrol.h"
#include "document/projectparams.h"
#include "gtt/gttexchanger.h"
#include "guess/patternguesser.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    auto *params = new ProjectParams();
    auto *guesser = new PatternGuesser(params);
    auto *gttExchanger = new GttExchanger(params);
    auto *dispatch = new DispatchControl(params, guesser);
    auto *window = new MainWindow(params, guesser, dispatch, gttExchanger);
    dispatch->setMainWindow(window);
    window->show();
    return app.exec();
}
