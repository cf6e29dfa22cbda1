#include "guess/patternguesser.h"

PatternGuesser::PatternGuesser(ProjectParams *params) : QObject(nullptr), params(params) {}
