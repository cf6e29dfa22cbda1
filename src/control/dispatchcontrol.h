#pragma once

#include <QObject>

class MainWindow;
class PatternGuesser;
class ProjectParams;

// Applies every warp operation to all models and chains the guess.
class DispatchControl : public QObject
{
    Q_OBJECT

  public:
    DispatchControl(ProjectParams *params, PatternGuesser *guesser);
    void setMainWindow(MainWindow *window);

  private:
    ProjectParams *params;
    PatternGuesser *guesser;
    MainWindow *mainWindow = nullptr;
};
