#pragma once

#include "platform/Behaviour.h"
#include "platform/FileProblem.h"

namespace qm {

class Engine;

// What the player sees when the game cannot go on because a file it needs is missing or
// damaged: a plain screen over everything else, drawn with a face of the system's own rather
// than one from the generated pack (which may be what is missing), naming the file and the
// reason. The log gets one error line, and the run ends with a failing status whenever it ends.
class ProblemScreen : public Behaviour {
public:
    static constexpr const char* ObjectName = "Problem Screen";
    static constexpr const char* Heading = "游戏文件损坏，无法继续";
    static constexpr const char* Advice = "请重新安装游戏，关闭窗口即可退出";
    static constexpr int SortingOrder = 2000;

    // The first problem is the one shown; a later one only adds its log line.
    static void Show(Engine& engine, const FileProblem& problem);
};

}  // namespace qm
