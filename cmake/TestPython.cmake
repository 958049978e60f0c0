# The Python interpreter the end-to-end tests run under, resolved to the interpreter itself: a version
# manager's shim (pyenv) would pick it anew at every start of every case, which costs each of them
# more than a tenth of a second. It must have Pillow (Debian's python3-pil), which reads the screen;
# a version manager's interpreter does not see Debian's packages, so the system's is tried after it.
# ORVA_TEST_PYTHON stays unset when neither has it.
find_package(Python3 COMPONENTS Interpreter)
find_program(ORVA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
unset(ORVA_TEST_PYTHON)
foreach(candidate IN ITEMS ${Python3_EXECUTABLE} ${ORVA_SYSTEM_PYTHON})
    execute_process(COMMAND ${candidate} -c "import sys, PIL.ImageGrab; print(sys.executable)"
                    OUTPUT_VARIABLE resolved OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND EXISTS "${resolved}")
        set(ORVA_TEST_PYTHON ${resolved})
        break()
    endif()
endforeach()
