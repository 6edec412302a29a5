# What a test of what Orca speaks needs: a virtual X server, a private
# session bus, a window manager, real keys, a private Turkish locale, and
# speech-dispatcher's generic module to write the speech into a file.
# ALTILI_SPEECH_TOOLS is true when all are there.
find_program(XVFB_RUN xvfb-run)
find_program(DBUS_RUN_SESSION dbus-run-session)
find_program(ORCA orca)
find_program(XDOTOOL xdotool)
find_program(OPENBOX openbox)
find_program(LOCALEDEF localedef)
if(XVFB_RUN AND DBUS_RUN_SESSION AND ORCA AND XDOTOOL AND OPENBOX AND LOCALEDEF AND EXISTS /usr/lib/speech-dispatcher-modules/sd_generic
   AND EXISTS /usr/bin/python3)
  set(ALTILI_SPEECH_TOOLS TRUE)
else()
  set(ALTILI_SPEECH_TOOLS FALSE)
endif()
