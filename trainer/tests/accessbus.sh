#!/bin/sh
# Runs a command on a virtual display of its own, with a session bus and an
# accessibility bus of its own, as a desktop with a screen reader has them:
#   accessbus.sh COMMAND ARGUMENTS...
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  eval "$(dbus-launch --sh-syntax)"
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  sleep 1
  "$@"
  result=$?
  kill $launcher $DBUS_SESSION_BUS_PID 2>/dev/null
  exit $result' accessbus "$@"
