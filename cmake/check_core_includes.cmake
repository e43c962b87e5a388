# Fails the build when a file of the core includes a GUI header: the core
# computes and checks, the windows show.
file(GLOB_RECURSE files "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
set(bad "")
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt(Widgets|Gui|Charts|PrintSupport)/|Q(Widget|Label|PushButton|ComboBox|Dialog|MainWindow|TableWidget|Painter|Printer|Pixmap|Chart|Application|Abstract(Button|ItemView)|LineEdit|CheckBox|RadioButton|Font|Color|Image|Palette)[>\"])")
  foreach(l ${lines})
    string(APPEND bad "\n  ${f}: ${l}")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "src/core must not include widget or GUI headers:${bad}")
endif()
file(WRITE "${STAMP}" "ok\n")
