#!/usr/bin/env bash
# A private CUPS server for the tests and the bench. Its configuration, spool and logs live under DIR;
# it listens only on DIR/cups.sock (point CUPS_SERVER there) and never reads /etc/cups nor meets the
# system's own server. Its raw queues hand each job, unfiltered, to a backend of ours that keeps what
# the server received: DIR/jobs/ID/argv (job id, user, job name, copies, options, one a line) and
# DIR/jobs/ID/document (the document's bytes), the folder appearing whole once the job is done.
#   Etiquetas   idle and accepting jobs
#   Parada      stopped, with the message "Sem papel na bandeja 2"
#   Recusa      not accepting jobs
# cupsd runs in the foreground in this process (exec): stop it by its process id.
set -euo pipefail
dir=$(cd "${1:?usage: print-server.sh DIR}" && pwd)
mkdir -p "$dir/conf" "$dir/bin/backend" "$dir/spool" "$dir/log" "$dir/state" "$dir/cache" "$dir/jobs"
for part in daemon notifier; do
  ln -sfn "/usr/lib/cups/$part" "$dir/bin/$part"
done

user=()
if [ "$(id -u)" -ne 0 ]; then
  # not root: the server runs its backends as the user who started it
  user=("User $(id -un)" "Group $(id -gn)")
fi
{
  printf '%s\n' "ServerRoot $dir/conf" "ServerBin $dir/bin" "StateDir $dir/state" "CacheDir $dir/cache" \
    "RequestRoot $dir/spool" "TempDir $dir/spool" "DataDir /usr/share/cups" "AccessLog $dir/log/access_log" \
    "ErrorLog $dir/log/error_log" "PageLog $dir/log/page_log" "Printcap $dir/state/printcap" "${user[@]}"
} >"$dir/conf/cups-files.conf"
cat >"$dir/conf/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
queue() { # queue NAME STATE ACCEPTING [MESSAGE]
  printf '<Printer %s>\nInfo %s\nDeviceURI capture:/\nState %s\nAccepting %s\nShared No\nErrorPolicy abort-job\n' \
    "$1" "$1" "$2" "$3"
  if [ -n "${4:-}" ]; then printf 'StateMessage %s\nReason paused\n' "$4"; fi
  printf '</Printer>\n'
}
# Etiquetas describes an A4 printer that prints both sides and takes PDF as it comes (the "-" filter):
# the print dialog then offers duplex, and the device still receives the document unfiltered.
mkdir -p "$dir/conf/ppd"
cat >"$dir/conf/ppd/Etiquetas.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ETIQUETA.PPD"
*Manufacturer: "Teste"
*Product: "(Etiquetas)"
*ModelName: "Etiquetas"
*ShortNickName: "Etiquetas"
*NickName: "Etiquetas"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595.28 841.89"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595.28 841.89"
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 10 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
EOF
{
  queue Etiquetas Idle Yes
  queue Parada Stopped Yes "Sem papel na bandeja 2"
  queue Recusa Idle No
} >"$dir/conf/printers.conf"

# The backend: with no arguments it names its device class; otherwise the job's arguments and the
# document (a file name as sixth argument, else standard input) into the job's folder.
cat >"$dir/bin/backend/capture" <<EOF
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
part="$dir/jobs/.\$1"
mkdir -p "\$part"
printf '%s\n' "\$1" "\$2" "\$3" "\$4" "\$5" >"\$part/argv"
if [ -n "\${6:-}" ]; then cat "\$6" >"\$part/document"; else cat >"\$part/document"; fi
mv "\$part" "$dir/jobs/\$1"
EOF
# only its owner may run it: a server running as root then runs it as root (not as its user "lp"),
# which reaches the private folder
chmod 700 "$dir/bin/backend/capture"

exec /usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf"
