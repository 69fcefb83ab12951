#!/usr/bin/env python3
"""Writes the Group Policy templates of the Windows program.

    scripts/windows/policy_templates.py --table <(build/linux/tests/kestrune_policy_table)
                                     # rewrites data/windows/policy/
    ... --check                      # exit 1 when they are not as it would write them

The program's policy table (printed by the test program kestrune_policy_table
of the Linux build) says which keys policy may set, their ranges and the
actions there are; this script holds their texts in the three languages. A
key in the table without texts here stops it; texts of a key the table does
not have (yet) are left out.

data/windows/policy/Kestrune.admx names one policy per key the program
reads from policy, writing its registry value under
Software\\Policies\\Kestrune; a setting the user may also change has a
second policy, in the "recommended" category, writing the same value under
...\\Kestrune\\Recommended. Each language's folder holds the texts
(Kestrune.adml): en-US, zh-CN and zh-TW.

The value names are the program's own keys, byte for byte: the test of the
templates checks them against the program's policy table both ways.
"""

import pathlib
import sys
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "data" / "windows" / "policy"
KEY = r"Software\Policies\Kestrune"
RECOMMENDED_KEY = KEY + r"\Recommended"
LANGUAGES = ("en-US", "zh-CN", "zh-TW")

# The stored action numbers, as the settings file keeps them; those the
# program's table has are offered.
ACTIONS = [
    (1, ("Shut down", "关机", "關機")),
    (2, ("Log off", "注销", "登出")),
    (3, ("Restart", "重启", "重新啟動")),
    (4, ("Forced shutdown", "强制关机", "強制關機")),
    (5, ("Suspend", "待机", "待命")),
    (6, ("Hibernate", "休眠", "休眠")),
    (7, ("Lock the session", "锁定", "鎖定")),
    (8, ("Run a command", "运行命令", "執行命令")),
]
LANGUAGE_CHOICES = [
    ("auto", ("The system's language", "跟随系统", "跟隨系統")),
    ("en", ("English", "English", "English")),
    ("zh_CN", ("Simplified Chinese", "简体中文", "簡體中文")),
    ("zh_TW", ("Traditional Chinese", "繁体中文", "繁體中文")),
]
DAYS_EXPLAIN = (
    " Add the days: Monday 1, Tuesday 2, Wednesday 4, Thursday 8, Friday 16, Saturday 32, "
    "Sunday 64 (weekdays 31, every day 127).",
    "把各天的数相加：星期一 1，星期二 2，星期三 4，星期四 8，星期五 16，星期六 32，星期日 64"
    "（工作日 31，每天 127）。",
    "把各天的數相加：星期一 1，星期二 2，星期三 4，星期四 8，星期五 16，星期六 32，星期日 64"
    "（工作日 31，每天 127）。",
)


# Each policy's kind and texts (English, Simplified and Traditional Chinese).
# A number's range is the table's where it has one; the one given here is
# for a key the program keeps as stored (the bounds of its editor).
def flag(key, names, explains):
    return dict(key=key, kind="flag", names=names, explains=explains)


def number(key, low, high, names, explains, default=None):
    return dict(key=key, kind="number", low=low, high=high, names=names, explains=explains,
                default=low if default is None else default)


def text(key, names, explains, expandable=False, length=255):
    return dict(key=key, kind="text", names=names, explains=explains, expandable=expandable,
                length=length)


def choice(key, items, names, explains):
    return dict(key=key, kind="choice", items=items, names=names, explains=explains)


# In the order the editor lists them: the administrator's own plan and
# limits first, then the settings of the window.
POLICIES = [
    choice("PlanAction", ACTIONS,
           ("Administrator's plan: action", "管理员计划：操作", "管理員計劃：動作"),
           ("The action of the plan the program arms at every start and again after every "
            "occurrence. With the time (and, if wanted, the days and the warning) set too, the "
            "user's own plan gives way to it.",
            "程序每次启动时、每次执行后都会重新设定的计划的操作。同时设置时间（需要时还有星期和警告），"
            "用户自己的计划让位于它。",
            "程式每次啟動時、每次執行後都會重新設定的計劃的動作。同時設定時間（需要時還有星期和警告），"
            "使用者自己的計劃讓位於它。")),
    text("PlanTime", ("Administrator's plan: time of day", "管理员计划：时间", "管理員計劃：時間"),
         ("The time of day of the administrator's plan, as HH:MM on the 24-hour clock "
          "(22:00).",
          "管理员计划的时间，24 小时制 HH:MM（如 22:00）。",
          "管理員計劃的時間，24 小時制 HH:MM（如 22:00）。"), length=5),
    number("PlanDays", 0, 127,
           ("Administrator's plan: days", "管理员计划：星期", "管理員計劃：星期"),
           tuple(a + b for a, b in zip(
               ("The days of the week the administrator's plan runs on; not set: every day.",
                "管理员计划执行的星期；未设置时每天执行。",
                "管理員計劃執行的星期；未設定時每天執行。"), DAYS_EXPLAIN)),
           default=127),
    flag("PlanWarn", ("Administrator's plan: warning", "管理员计划：警告", "管理員計劃：警告"),
         ("Enabled: the administrator's plan counts its last 30 seconds down in the warning "
          "window.",
          "启用：管理员计划在警告窗口中倒数最后 30 秒。",
          "啟用：管理員計劃在警告視窗中倒數最後 30 秒。")),
    flag("AllowStop", ("Allow stopping and cancelling", "允许停止和取消", "允許停止和取消"),
         ("Disabled: the user cannot stop an armed plan or cancel its warning, in the window, "
          "the notice or on the command line. Enabled or not configured: the user may.",
          "禁用：用户不能在窗口、通知或命令行中停止已设定的计划或取消其警告。启用或未配置：可以。",
          "停用：使用者不能在視窗、通知或命令列中停止已設定的計劃或取消其警告。啟用或未設定：可以。")),
    number("MaxPostpones", 0, 1000,
           ("Most postpones per occurrence", "每次最多推迟次数", "每次最多延後次數"),
           ("How many times the user may postpone one occurrence of a plan; 0: never. Not "
            "configured: no limit.",
            "用户对计划的一次执行最多可推迟几次；0 为不可推迟。未配置：不限。",
            "使用者對計劃的一次執行最多可延後幾次；0 為不可延後。未設定：不限。")),
    number("MaxPostponeMinutes", 1, 1440,
           ("Longest postpone (minutes)", "单次最长推迟（分钟）", "單次最長延後（分鐘）"),
           ("The longest single postpone, in minutes. Not configured: no limit.",
            "单次推迟的最长分钟数。未配置：不限。",
            "單次延後的最長分鐘數。未設定：不限。")),
    flag("RequireWarning", ("Always warn", "总是警告", "總是警告"),
         ("Enabled: every plan counts its last 30 seconds down in the warning window, whatever "
          "the user chose.",
          "启用：无论用户如何选择，每个计划都在警告窗口中倒数最后 30 秒。",
          "啟用：無論使用者如何選擇，每個計劃都在警告視窗中倒數最後 30 秒。")),
    choice("SD", ACTIONS, ("Action", "操作", "動作"),
           ("The action of the user's plan.", "用户计划的操作。", "使用者計劃的動作。")),
    flag("RBFS", ("Timing: at a moment", "定时方式：指定时间", "定時方式：指定時間"),
         ("Enabled: the plan runs at a time of day. Disabled: after a number of minutes.",
          "启用：在指定时间执行。禁用：在若干分钟后执行。",
          "啟用：在指定時間執行。停用：在若干分鐘後執行。")),
    text("SJ", ("Time of day", "时间", "時間"),
         ("The time of day of the user's plan, in the long time form of the user's locale.",
          "用户计划的时间，按用户区域设置的长时间格式。",
          "使用者計劃的時間，按使用者地區設定的長時間格式。"), length=32),
    number("FZ", 1, 10000, ("Minutes", "分钟数", "分鐘數"),
           ("The minutes of a countdown plan.", "倒计时计划的分钟数。", "倒數計劃的分鐘數。"),
           default=30),
    flag("CBCF", ("Repeat", "重复执行", "重複執行"),
         ("Enabled: the plan is armed again at every start and after every occurrence.",
          "启用：每次启动、每次执行后重新设定计划。",
          "啟用：每次啟動、每次執行後重新設定計劃。")),
    number("Days", 0, 127, ("Days of a repeated plan", "重复的星期", "重複的星期"),
           tuple(a + b for a, b in zip(
               ("The days of the week a repeated plan runs on.", "重复计划执行的星期。",
                "重複計劃執行的星期。"), DAYS_EXPLAIN)), default=127),
    flag("Warn", ("Warning", "警告", "警告"),
         ("Enabled: the last 30 seconds are counted down in the warning window.",
          "启用：在警告窗口中倒数最后 30 秒。", "啟用：在警告視窗中倒數最後 30 秒。")),
    flag("Condition", ("Timing: on conditions", "定时方式：按条件", "定時方式：按條件"),
         ("Enabled: the plan waits for the conditions of \"Wait for\" instead of a time.",
          "启用：计划等待“等待条件”中的条件，而非时间。",
          "啟用：計劃等待「等待條件」中的條件，而非時間。")),
    number("WaitFor", 0, 15, ("Wait for", "等待条件", "等待條件"),
           ("What a plan on conditions waits for, all at once; add: 1 a program ends, 2 the user "
            "is away, 4 the computer is quiet, 8 playback has ended.",
            "按条件的计划同时等待的条件，相加：1 程序结束，2 用户离开，4 电脑空闲，8 播放结束。",
            "按條件的計劃同時等待的條件，相加：1 程式結束，2 使用者離開，4 電腦閒置，8 播放結束。")),
    text("Program", ("Program to wait for", "等待结束的程序", "等待結束的程式"),
         ("The process id or the executable name of the program whose end a plan waits for.",
          "计划等待其结束的程序的进程号或可执行文件名。",
          "計劃等待其結束的程式的處理程序識別碼或執行檔名稱。")),
    number("AwayMinutes", 1, 1440, ("Away for (minutes)", "离开时长（分钟）", "離開時長（分鐘）"),
           ("How long without input the user counts as away.", "多久无输入算作用户离开。",
            "多久無輸入算作使用者離開。")),
    number("QuietMinutes", 1, 1440, ("Quiet for (minutes)", "空闲时长（分钟）", "閒置時長（分鐘）"),
           ("How long the computer must stay quiet.", "电脑须保持空闲多久。", "電腦須保持閒置多久。")),
    number("QuietCpu", 0, 100, ("Quiet: processor (%)", "空闲：处理器（%）", "閒置：處理器（%）"),
           ("Quiet while the processor is busy less than this; 0: not watched.",
            "处理器占用低于此值算作空闲；0 为不看。", "處理器使用率低於此值算作閒置；0 為不看。")),
    number("QuietNet", 0, 10000000, ("Quiet: network (KB/s)", "空闲：网络（KB/s）",
                                     "閒置：網路（KB/s）"),
           ("Quiet while the network moves less than this; 0: not watched.",
            "网络流量低于此值算作空闲；0 为不看。", "網路流量低於此值算作閒置；0 為不看。")),
    number("QuietDisk", 0, 100000, ("Quiet: disk (MB/s)", "空闲：磁盘（MB/s）", "閒置：磁碟（MB/s）"),
           ("Quiet while the disks move less than this; 0: not watched.",
            "磁盘读写低于此值算作空闲；0 为不看。", "磁碟讀寫低於此值算作閒置；0 為不看。")),
    text("Command", ("Command to run", "要运行的命令", "要執行的命令"),
         ("The program the run-a-command action starts; %variables% are expanded.",
          "“运行命令”操作启动的程序；%变量% 会被展开。",
          "「執行命令」動作啟動的程式；%變數% 會被展開。"), expandable=True, length=1024),
    text("CommandArgs", ("Command arguments", "命令参数", "命令參數"),
         ("Its arguments: spaces separate them, double quotes group them; no shell reads them.",
          "它的参数：以空格分隔，双引号成组；不经过命令解释器。",
          "它的參數：以空格分隔，雙引號成組；不經過命令解譯器。"), length=1024),
    number("Snooze", 1, 600, ("Postpone by (minutes)", "推迟分钟数", "延後分鐘數"),
           ("How far the postpone button moves the plan.", "推迟按钮把计划推后的分钟数。",
            "延後按鈕把計劃延後的分鐘數。")),
    number("Notify", 0, 1440, ("Notice before (minutes)", "提前通知（分钟）", "提前通知（分鐘）"),
           ("How long before the action the notice comes; 0: none.",
            "操作前多久显示通知；0 为不通知。", "動作前多久顯示通知；0 為不通知。")),
    flag("KeepAwake", ("Keep the computer awake", "保持唤醒", "保持喚醒"),
         ("Enabled: the computer does not go to sleep while a plan is armed.",
          "启用：计划设定期间电脑不进入睡眠。", "啟用：計劃設定期間電腦不進入睡眠。")),
    flag("WakeToRun", ("Wake the computer for a plan", "唤醒电脑执行计划", "喚醒電腦執行計劃"),
         ("Enabled: a computer asleep is woken shortly before an armed plan's moment, where its "
          "power plan allows wake timers.",
          "启用：电脑睡眠时，在已设定计划的时间前不久将其唤醒（电源计划须允许唤醒定时器）。",
          "啟用：電腦睡眠時，在已設定計劃的時間前不久將其喚醒（電源計劃須允許喚醒計時器）。")),
    choice("Lang", LANGUAGE_CHOICES, ("Language", "语言", "語言"),
           ("The language of the program's window.", "程序窗口的语言。", "程式視窗的語言。")),
]

CATEGORY = ("Kestrune", "NivoKestrune", "NivoKestrune")
RECOMMENDED_CATEGORY = ("Defaults (the user may change them)", "默认设置（用户可更改）",
                        "預設設定（使用者可變更）")
SUPPORTED = ("NivoKestrune 3.2 and later", "NivoKestrune 3.2 及以后版本",
             "NivoKestrune 3.2 及以後版本")
RECOMMENDED_NOTE = (
    " A recommended value: the user may change it in the window.",
    "推荐值：用户可在窗口中更改。",
    "建議值：使用者可在視窗中變更。",
)
MANDATORY_NOTE = (
    " The user sees the value and cannot change it.",
    "用户看得到这个值，但不能更改。",
    "使用者看得到這個值，但不能變更。",
)


def policy_names(policy):
    # A key only policy has is no choice of the user's, locked or not.
    yield policy["key"], KEY, "Kestrune", MANDATORY_NOTE if policy["recommended"] else ("",) * 3
    if policy["recommended"]:
        yield policy["key"] + "_Recommended", RECOMMENDED_KEY, "Kestrune_Recommended", \
            RECOMMENDED_NOTE


def attribute(value):
    return escape(str(value), {'"': "&quot;"})


def admx(policies):
    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        '<policyDefinitions xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
        'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" revision="1.0" schemaVersion="1.0" '
        'xmlns="http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions">',
        '  <policyNamespaces>',
        '    <target prefix="kestrune" namespace="Nivo.Policies.Kestrune" />',
        '  </policyNamespaces>',
        '  <resources minRequiredRevision="1.0" />',
        '  <supportedOn>',
        '    <definitions>',
        '      <definition name="SUPPORTED_Kestrune_3_2" '
        'displayName="$(string.SUPPORTED_Kestrune_3_2)" />',
        '    </definitions>',
        '  </supportedOn>',
        '  <categories>',
        '    <category name="Kestrune" displayName="$(string.Kestrune)" />',
        '    <category name="Kestrune_Recommended" displayName="$(string.Kestrune_Recommended)">',
        '      <parentCategory ref="Kestrune" />',
        '    </category>',
        '  </categories>',
        '  <policies>',
    ]
    for policy in policies:
        for name, key, category, _ in policy_names(policy):
            value = policy["key"]
            head = (f'    <policy name="{name}" class="Both" displayName="$(string.{name})" '
                    f'explainText="$(string.{name}_Explain)"')
            if policy["kind"] != "flag":
                head += f' presentation="$(presentation.{name})"'
            head += f' key="{attribute(key)}"'
            if policy["kind"] == "flag":
                head += f' valueName="{value}"'
            lines.append(head + ">")
            lines.append(f'      <parentCategory ref="{category}" />')
            lines.append('      <supportedOn ref="SUPPORTED_Kestrune_3_2" />')
            kind = policy["kind"]
            if kind == "flag":
                lines += ['      <enabledValue>', '        <decimal value="1" />',
                          '      </enabledValue>', '      <disabledValue>',
                          '        <decimal value="0" />', '      </disabledValue>']
            else:
                lines.append('      <elements>')
                if kind == "number":
                    lines.append(f'        <decimal id="{value}" valueName="{value}" '
                                 f'minValue="{policy["low"]}" maxValue="{policy["high"]}" />')
                elif kind == "text":
                    expandable = ' expandable="true"' if policy["expandable"] else ""
                    lines.append(f'        <text id="{value}" valueName="{value}" '
                                 f'maxLength="{policy["length"]}" required="true"{expandable} />')
                else:
                    lines.append(f'        <enum id="{value}" valueName="{value}" required="true">')
                    for stored, _ in policy["items"]:
                        item = f"{name}_{stored}"
                        typed = (f'<decimal value="{stored}" />' if isinstance(stored, int)
                                 else f'<string>{stored}</string>')
                        lines += [f'          <item displayName="$(string.{item})">',
                                  f'            <value>{typed}</value>',
                                  '          </item>']
                    lines.append('        </enum>')
                lines.append('      </elements>')
            lines.append('    </policy>')
    lines += ['  </policies>', '</policyDefinitions>', '']
    return "\n".join(lines)


def adml(policies, language):
    index = LANGUAGES.index(language)
    strings = [("Kestrune", CATEGORY[index]),
               ("Kestrune_Recommended", RECOMMENDED_CATEGORY[index]),
               ("SUPPORTED_Kestrune_3_2", SUPPORTED[index])]
    presentations = []
    for policy in policies:
        for name, _, _, note in policy_names(policy):
            strings.append((name, policy["names"][index]))
            strings.append((name + "_Explain", policy["explains"][index] + note[index]))
            kind = policy["kind"]
            label = attribute(policy["names"][index])
            value = policy["key"]
            if kind == "number":
                presentations.append(
                    f'      <presentation id="{name}">\n'
                    f'        <decimalTextBox refId="{value}" defaultValue="{policy["default"]}">'
                    f'{label}</decimalTextBox>\n      </presentation>')
            elif kind == "text":
                presentations.append(
                    f'      <presentation id="{name}">\n'
                    f'        <textBox refId="{value}">\n'
                    f'          <label>{label}</label>\n'
                    f'        </textBox>\n      </presentation>')
            elif kind == "choice":
                for stored, item_names in policy["items"]:
                    strings.append((f"{name}_{stored}", item_names[index]))
                presentations.append(
                    f'      <presentation id="{name}">\n'
                    f'        <dropdownList refId="{value}" noSort="true">{label}</dropdownList>'
                    f'\n      </presentation>')
    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        '<policyDefinitionResources xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
        'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" revision="1.0" schemaVersion="1.0" '
        'xmlns="http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions">',
        '  <displayName>NivoKestrune</displayName>',
        '  <description>NivoKestrune</description>',
        '  <resources>',
        '    <stringTable>',
    ]
    lines += [f'      <string id="{sid}">{escape(text_)}</string>' for sid, text_ in strings]
    lines += ['    </stringTable>', '    <presentationTable>']
    lines += presentations
    lines += ['    </presentationTable>', '  </resources>', '</policyDefinitionResources>', '']
    return "\n".join(lines)


def read_table(path):
    keys, actions = {}, []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.split("\t")
        if fields[0] == "action":
            actions.append(int(fields[1]))
            continue
        key, scope, kind, low, high = fields
        keys[key] = dict(scope=scope, type=kind, low=int(low) if low else None,
                         high=int(high) if high else None)
    return keys, actions


def fitted(policy, table, actions):
    """The policy as the program's table says: its range and its actions."""
    row = table[policy["key"]]
    policy = dict(policy, recommended=row["scope"] == "setting")
    if policy["kind"] == "number" and row["low"] is not None:
        policy["low"], policy["high"] = row["low"], row["high"]
        policy["default"] = min(max(policy["default"], row["low"]), row["high"])
    if policy.get("items") is ACTIONS:
        low = row["low"] if row["low"] is not None else 1
        high = row["high"] if row["high"] is not None else max(actions)
        policy["items"] = [(n, t) for n, t in ACTIONS if n in actions and low <= n <= high]
    return policy


def templates(table, actions):
    known = {policy["key"] for policy in POLICIES}
    missing = [key for key in table if key not in known]
    if missing:
        sys.exit(f"{pathlib.Path(__file__).name}: no texts for the policy keys {', '.join(missing)}")
    policies = [fitted(policy, table, actions) for policy in POLICIES if policy["key"] in table]
    files = {OUT / "Kestrune.admx": admx(policies)}
    for language in LANGUAGES:
        files[OUT / language / "Kestrune.adml"] = adml(policies, language)
    return files


def main():
    arguments = sys.argv[1:]
    check = "--check" in arguments
    if "--table" not in arguments or arguments.index("--table") + 1 >= len(arguments):
        sys.exit(__doc__)
    table, actions = read_table(arguments[arguments.index("--table") + 1])
    stale = []
    for path, content in templates(table, actions).items():
        data = content.encode("utf-8")
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    for path in stale:
        print(f"{path.relative_to(ROOT)}: not as {pathlib.Path(__file__).name} writes it",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
