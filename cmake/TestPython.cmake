# The Python interpreter the end-to-end tests run under: the one find_package finds, resolved to the
# interpreter itself. A version manager's shim (pyenv) would pick it anew at every start of every
# case, which costs each of them more than a tenth of a second.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
                    OUTPUT_VARIABLE ORVA_TEST_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed OR NOT EXISTS "${ORVA_TEST_PYTHON}")
        set(ORVA_TEST_PYTHON ${Python3_EXECUTABLE})
    endif()
endif()
