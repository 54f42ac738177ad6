#include "game/screens/TutorialScript.h"

std::string TutorialScript::enemyName;
