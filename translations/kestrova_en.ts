<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>About</name>
    <message>
        <location filename="../src/windows/gui/show_about.cpp" line="+27"/>
        <source>Программа предназначена для подсчета денег за проведенное время в Интернете.
В данной версии реализованы лишь базовые возможности. Если вы заметили ошибки в программе (в том числе и орфографические) или хотите помочь в её дальнейшем развитии, то просьба обратиться к автору программы.</source>
        <translation>The program counts the money your time on the Internet costs.
This version has the basic features only. If you notice a mistake in the program (spelling mistakes too) or would like to help develop it further, please write to its author.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Хостинг для сайта предоставил:
сайт проекта Kestrova, его разработчики

Помощь в тестировании и раскрутка:
все, кто сообщал об ошибках и присылал предложения на адрес разработчиков

Тестеры (подробнее в Help): 
пользователи, проверявшие сборки в GNOME, KDE и Xfce

Благодарности:
проектам Qt, GoogleTest и Debian, на которых построена программа
Спасибо всем, кто помогал находить ошибки и давал советы!</source>
        <translation>Web site hosted by:
the Kestrova project site, its developers

Testing and spreading the word:
everyone who reported bugs and sent suggestions to the developers

Testers (more in Help): 
the users who tried the builds in GNOME, KDE and Xfce

Thanks:
to the Qt, GoogleTest and Debian projects, which the program is built on
Thank you to everyone who helped find bugs and gave advice!</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Разработчики Kestrova &lt;%1&gt;</source>
        <translation>Kestrova developers &lt;%1&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сайт:</source>
        <translation>Site:</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <location filename="../src/platform/xdg_autostart.cpp" line="+218"/>
        <source>Не удаётся включить загрузку при входе в систему: нет доступа на запись в папку %1.</source>
        <translation>Cannot turn on start at login: no write access to the folder %1.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Не удаётся выключить загрузку при входе в систему: нет доступа на запись в папку %1.</source>
        <translation>Cannot turn off start at login: no write access to the folder %1.</translation>
    </message>
</context>
<context>
    <name>Budget</name>
    <message>
        <location filename="../src/budget/budget_limits.cpp" line="+51"/>
        <source>Неверное значение бюджета в Config.ini: &quot;%1&quot;. Бюджет не учитывается.</source>
        <translation>Invalid budget value in Config.ini: &quot;%1&quot;. The budget is not used.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Неверные пороги бюджета в Config.ini: &quot;%1&quot;. Взяты пороги %2.</source>
        <translation>Invalid budget thresholds in Config.ini: &quot;%1&quot;. Using the thresholds %2.</translation>
    </message>
    <message>
        <location filename="../src/budget/allowance_view.cpp" line="+82"/>
        <location filename="../src/budget/budget_watch.cpp" line="+67"/>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Поправка по данным оператора: %1 МБ (оператор насчитал %2 МБ, счётчик — %3 МБ)</source>
        <translation>Operator&apos;s figure adjustment: %1 MB (the operator counted %2 MB, the meter %3 MB)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Перенесено из прошлого периода: %1</source>
        <translation>Carried over from the previous period: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Трафик по тарифу: %1, в т. ч. перенесено: %2</source>
        <translation>Data allowance: %1, including %2 carried over</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+4"/>
        <source>Можно сегодня: %1</source>
        <translation>Left for today: %1</translation>
    </message>
    <message>
        <location filename="../src/budget/budget_watch.cpp" line="+17"/>
        <source>Не удаётся прочитать состояние бюджета %1: %2.</source>
        <translation>Cannot read the budget state %1: %2.</translation>
    </message>
    <message>
        <location line="+59"/>
        <location line="+7"/>
        <source>Бюджет исчерпан</source>
        <translation>Budget used up</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Израсходовано %1% бюджета</source>
        <translation>%1% of the budget spent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>С %1 израсходовано %2 при бюджете %3</source>
        <translation>Since %1 spent %2 of a budget of %3</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+10"/>
        <source>Трафик по тарифу исчерпан</source>
        <translation>Data allowance used up</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Израсходовано %1% трафика по тарифу</source>
        <translation>%1% of the data allowance used</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>С %1 принято и передано %2 из %3 МБ.</source>
        <translation>Since %1 received and sent %2 of %3 MB.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Счёт за период превысит бюджет</source>
        <translation>The bill for the period will exceed the budget</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>При таком расходе за период с %1 по %2 выйдет %3 при бюджете %4</source>
        <translation>At this rate the period from %1 to %2 will cost %3 against a budget of %4</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+10"/>
        <source>Деньги на счёте закончились</source>
        <translation>No money left on the account</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>На счёте осталось %1</source>
        <translation>%1 left on the account</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Израсходовано %1 из %2 на счёте, осталось %3</source>
        <translation>Spent %1 of %2 on the account, %3 left</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Трафик на сегодня израсходован</source>
        <translation>Today&apos;s data used up</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>На сегодня можно было %1, чтобы хватило до %2. Осталось по тарифу: %3.</source>
        <translation>Today could use %1 for the allowance to last until %2. Allowance left: %3.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Деньги на сегодня израсходованы</source>
        <translation>Today&apos;s money used up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>На сегодня можно было %1, чтобы бюджета %2 хватило до %3.</source>
        <translation>Today could use %1 for the budget of %2 to last until %3.</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>Не удалось записать файл бюджета %1. Отметки о предупреждениях и остаток на счёте могут быть потеряны при перезапуске.</source>
        <translation>Could not write the budget file %1. The warnings given and the account balance may be lost at a restart.</translation>
    </message>
    <message>
        <location filename="../src/budget/gui/alert_window.cpp" line="+16"/>
        <source>Kestrova: бюджет</source>
        <translation>Kestrova: budget</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../src/budget/gui/balance.cpp" line="+19"/>
        <source>Пополнение счёта на сумму</source>
        <translation>Top-up of the account by</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Остаток на счёте по данным оператора</source>
        <translation>Account balance as the operator reports it</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Остаток на счёте</source>
        <translation>Account balance</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сейчас на счёте: %1</source>
        <translation>Now on the account: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Остаток на счёте пока не задан.</source>
        <translation>No account balance set yet.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Сумма:</source>
        <translation>Amount:</translation>
    </message>
    <message>
        <location filename="../src/budget/gui/entry_ending.cpp" line="+18"/>
        <source>Записать</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/budget/gui/balance.cpp" line="+5"/>
        <source>Не вести остаток</source>
        <translation>Keep no balance</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Введите сумму числом, например 150,00 (без пробелов и знака валюты).</source>
        <translation>Enter the amount as a number, for example 150.00 (without spaces or a currency sign).</translation>
    </message>
    <message>
        <location filename="../src/budget/gui/budget_controller.cpp" line="+33"/>
        <source>Настройки бюджета</source>
        <translation>Budget settings</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Не удалось разорвать соединение</source>
        <translation>Could not hang up the connection</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Соединение разорвано</source>
        <translation>Connection hung up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: Kestrova разорвала платное соединение, как задано в настройках бюджета.</source>
        <translation>%1: Kestrova hung up the paid connection, as the budget settings ask.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+74"/>
        <location line="+34"/>
        <source>Ошибка!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <location line="-95"/>
        <location line="+26"/>
        <source>Осталось на счёте: %1</source>
        <translation>Left on the account: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Остаток на счёте не задан</source>
        <translation>No account balance set</translation>
    </message>
    <message>
        <location line="+54"/>
        <location filename="../src/budget/gui/operator_figure.cpp" line="+37"/>
        <source>МБ</source>
        <translation>MB</translation>
    </message>
    <message>
        <location filename="../src/budget/gui/operator_figure.cpp" line="-17"/>
        <source>Трафик по данным оператора</source>
        <translation>Data used by the operator&apos;s count</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>С учётом данных оператора за период израсходовано: %1</source>
        <translation>Used in the period, with the operator&apos;s figure: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>За период израсходовано: %1</source>
        <translation>Used in the period: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Израсходовано по данным оператора:</source>
        <translation>Used by the operator&apos;s count:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Дальше трафик по тарифу считается от этого числа.
Статистика соединений не меняется.</source>
        <translation>From now on the allowance counts from this figure.
The connection statistics stay as they are.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Считать по своим данным</source>
        <translation>Use own count</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Введите число мегабайт, например 412 или 412,5 (без пробелов).</source>
        <translation>Enter the megabytes as a number, e.g. 412 or 412.5 (no spaces).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/shell/command_line.cpp" line="+74"/>
        <source>после --format нужен шаблон.</source>
        <translation>--format needs a pattern after it.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>неизвестное поле %1 в шаблоне --format.</source>
        <translation>unknown field %1 in the --format pattern.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>после --period нужен период.</source>
        <translation>--period needs a period after it.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>неизвестный период &quot;%1&quot;: укажите previous, год и месяц, например 2026-03, или день, например 2026-03-18.</source>
        <translation>unknown period &quot;%1&quot;: give previous, a year and month such as 2026-03, or a day such as 2026-03-18.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+34"/>
        <source>неизвестный параметр &quot;%1&quot;.</source>
        <translation>unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>выберите что-то одно: --json, --waybar, --prometheus или --format.</source>
        <translation>choose only one of --json, --waybar, --prometheus and --format.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--watch действует только вместе с --waybar, --format или --json.</source>
        <translation>--watch works only together with --waybar, --format or --json.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>после %1 нужно значение.</source>
        <translation>%1 needs a value after it.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 действует только вместе с --report.</source>
        <translation>%1 works only together with --report.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Использование: kestrova [--report [--json] [--period previous|ГГГГ-ММ|ГГГГ-ММ-ДД]] [--help]
</source>
        <translation>Usage: kestrova [--report [--json] [--period previous|YYYY-MM|YYYY-MM-DD]] [--help]
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Использование:
  kestrova                       запустить счётчик (окно или значок в трее)
  kestrova --report              итоги текущего расчётного периода
  kestrova --report --json       те же итоги одним объектом JSON
  kestrova --report --period previous
                                 итоги предыдущего периода
  kestrova --report --period ГГГГ-ММ
                                 итоги периода, начавшегося в этом месяце
  kestrova --report --period ГГГГ-ММ-ДД
                                 итоги дня по часам
  kestrova --help                эта справка
Подробнее: man kestrova
</source>
        <translation>Usage:
  kestrova                       start the meter (a window or an icon in the tray)
  kestrova --report              the totals of the current billing period
  kestrova --report --json       the same totals as one JSON object
  kestrova --report --period previous
                                 the totals of the previous period
  kestrova --report --period YYYY-MM
                                 the totals of the period that began in that month
  kestrova --report --period YYYY-MM-DD
                                 that day&apos;s totals by the hour
  kestrova --help                this help
More: man kestrova
</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Для панелей и метрик:
  kestrova --report --waybar     итоги для модуля custom панели Waybar (JSON)
  kestrova --report --format ШАБЛОН
                                 одна строка по шаблону, например &quot;{money} {percent}%&quot;
                                 (для polybar и i3blocks); поля: {money} {projected}
                                 {per_day} {time} {in} {out} {left} {allowance_left}
                                 {percent} {class} {first} {last} {elapsed_days}
                                 {days_in_period}
  kestrova --report --waybar --watch
                                 новая строка при каждом изменении итогов
  kestrova --report --prometheus итоги в формате Prometheus (для node_exporter)
</source>
        <translation>For status bars and metrics:
  kestrova --report --waybar     the totals for a Waybar custom module (JSON)
  kestrova --report --format PATTERN
                                 one line from a pattern, such as &quot;{money} {percent}%&quot;
                                 (for polybar and i3blocks); fields: {money} {projected}
                                 {per_day} {time} {in} {out} {left} {allowance_left}
                                 {percent} {class} {first} {last} {elapsed_days}
                                 {days_in_period}
  kestrova --report --waybar --watch
                                 a new line each time the totals change
  kestrova --report --prometheus the totals in Prometheus&apos; format (for node_exporter)
</translation>
    </message>
</context>
<context>
    <name>DialUp</name>
    <message>
        <location filename="../src/nettools/dial_up_list.cpp" line="+21"/>
        <source>Подключается</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Подключено</source>
        <translation>Connected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отключено</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Соединение «%1» запустил %2 (процесс %3, пользователь %4), и остановить его у вас нет права.
Разорвать соединение может администратор командой:
%5</source>
        <translation>The connection “%1” was started by %2 (process %3, user %4), and you have no right to stop it.
An administrator can hang it up with the command:
%5</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Соединение «%1» запущено не через pppd и не через NetworkManager, и разорвать его у вас нет права.
Разорвать соединение может администратор командой:
%2</source>
        <translation>The connection “%1” was started neither through pppd nor through NetworkManager, and you have no right to hang it up.
An administrator can hang it up with the command:
%2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>NetworkManager не разорвал соединение «%1»: у вас нет на это права, или NetworkManager не отвечает.
Разорвать соединение может администратор командой:
sudo nmcli connection down uuid %2</source>
        <translation>NetworkManager did not hang up the connection “%1”: you have no right to, or NetworkManager does not answer.
An administrator can hang it up with the command:
sudo nmcli connection down uuid %2</translation>
    </message>
</context>
<context>
    <name>DialUpList</name>
    <message>
        <location filename="../src/platform/linux_dial_up_list.cpp" line="+39"/>
        <source>модем</source>
        <translation>modem</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>точка-точка</source>
        <translation>point-to-point</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <location filename="../src/gui/dialogs.cpp" line="+42"/>
        <source>Ошибка!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Информация.</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Внимание!</source>
        <translation>Warning!</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <location filename="../src/export/gui/exp_stats.cpp" line="+26"/>
        <source>Экспортировать статистику</source>
        <translation>Export statistics</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Выберите период за который будет экспортирована статистика.</source>
        <translation>Choose the period whose statistics are exported.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Экспортировать</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>До</source>
        <translation>To</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Формат:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <location filename="../src/export/gui/export_controller.cpp" line="+23"/>
        <source>HTML файл (*.html)</source>
        <translation>HTML file (*.html)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV файл (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Начальный период должен быть меньше конечного!</source>
        <translation>The first month must come before the last!</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Файл с данным именем существует. Вы Желаете заменить его?</source>
        <translation>A file of this name exists. Do you want to replace it?</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Не удалось прочитать файл статистики %1</source>
        <translation>Could not read the statistics file %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удалось записать файл &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/export/stats_report.cpp" line="+85"/>
        <source>ru</source>
        <comment>the language code of the exported page</comment>
        <translation>en</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kestrova v1.0.1 Beta - статистика</source>
        <translation>Kestrova v1.0.1 Beta - statistics</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kestrova v1.0.1 Beta Статистика</source>
        <translation>Kestrova v1.0.1 Beta Statistics</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Время в сети - %1</source>
        <translation>Time online - %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Стоимость - %1</source>
        <comment>HTML: the money with its unit</comment>
        <translation>Cost - %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Стоимость - %1&amp;nbsp;р.</source>
        <comment>HTML: the money unit follows</comment>
        <translation>Cost - %1&amp;nbsp;rub.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Принято - %1</source>
        <translation>Received - %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отправлено - %1</source>
        <translation>Sent - %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Отчёт сгенерирован бесплатной утилитой Kestrova v1.0.1 Beta</source>
        <translation>Report made by the free utility Kestrova v1.0.1 Beta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;copy; Разработчики Kestrova. Программа распространяется свободно.</source>
        <comment>HTML</comment>
        <translation>&amp;copy; The Kestrova developers. The program is free to share.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Год;Месяц;Время;Стоимость;Входящий трафик;Исходящий трафик</source>
        <comment>the CSV table&apos;s header: six columns parted by &apos;;&apos;</comment>
        <translation>Year;Month;Time;Cost;Received;Sent</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1р.</source>
        <comment>CSV: the money with its unit</comment>
        <translation>%1 rub.</translation>
    </message>
    <message>
        <location filename="../src/export/gui/exp_stats.cpp" line="-8"/>
        <source>C</source>
        <comment>from: the first month of the range</comment>
        <translation>From</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <location filename="../src/base/atomic_file.h" line="+36"/>
        <source>это символическая ссылка другого пользователя в общей папке</source>
        <translation>it is another user&apos;s symbolic link in a shared folder</translation>
    </message>
    <message>
        <location filename="../src/base/regular_file.h" line="+31"/>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <location filename="../src/base/write_failure.cpp" line="+33"/>
        <source>папки %1 нет</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 не является папкой</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>на диске нет свободного места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>нет права на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>система отказала в записи</source>
        <translation>the system refused the write</translation>
    </message>
</context>
<context>
    <name>FloatingWindow</name>
    <message>
        <location filename="../src/notification/gui/hints.cpp" line="+37"/>
        <source>Сменить цвет фона</source>
        <translation>Change background colour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменить шрифт</source>
        <translation>Change font</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настроить</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Скрыть</source>
        <translation>Hide</translation>
    </message>
</context>
<context>
    <name>FreeHours</name>
    <message>
        <location filename="../src/rates/free_hours.cpp" line="+98"/>
        <source>Бесплатные часы &quot;%1&quot;: день не понят. Начните с дня недели, «Будние дни», «Выходные дни» или «Все дни».</source>
        <translation>Free hours &quot;%1&quot;: the day is not understood. Begin with a day of the week, “Weekdays”, “Weekend” or “Every day”.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Бесплатные часы &quot;%1&quot;: только целые часы, например 0:00-6:00.</source>
        <translation>Free hours &quot;%1&quot;: whole hours only, for example 0:00-6:00.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Бесплатные часы &quot;%1&quot;: время не понято. Введите начало и конец, например 0:00-6:00.</source>
        <translation>Free hours &quot;%1&quot;: the time is not understood. Enter a start and an end, for example 0:00-6:00.</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <location filename="../src/history/gui/history.cpp" line="+222"/>
        <source>сегодня</source>
        <comment>the legend of today&apos;s bar</comment>
        <translation>today</translation>
    </message>
    <message>
        <location line="-164"/>
        <location line="+153"/>
        <source>◀ Предыдущий</source>
        <translation>◀ Previous</translation>
    </message>
    <message>
        <location line="-151"/>
        <location line="+153"/>
        <source>Следующий ▶</source>
        <translation>Next ▶</translation>
    </message>
    <message>
        <location line="-148"/>
        <source>Предыдущий период (Alt+←)</source>
        <translation>Previous period (Alt+←)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Следующий период (Alt+→)</source>
        <translation>Next period (Alt+→)</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+137"/>
        <source>Итоги периода</source>
        <translation>Period totals</translation>
    </message>
    <message>
        <location line="-127"/>
        <source>Время:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стоимость:</source>
        <translation>Cost:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Принято:</source>
        <translation>Received:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В среднем за день:</source>
        <translation>Per day on average:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлено:</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прогноз на период:</source>
        <translation>Projected for the period:</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+81"/>
        <source>Показывать по дням:</source>
        <translation>Show per day:</translation>
    </message>
    <message>
        <location line="-79"/>
        <location line="+34"/>
        <source>Стоимость</source>
        <translation>Cost</translation>
    </message>
    <message>
        <location line="-33"/>
        <location line="+30"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>Трафик</source>
        <translation>Traffic</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+80"/>
        <source>Сутки</source>
        <translation>Day</translation>
    </message>
    <message>
        <location line="-77"/>
        <source>Показать день по часам (или щёлкните по столбцу дня)</source>
        <translation>Show a day by the hour (or click a day&apos;s bar)</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+78"/>
        <source>За этот период ничего не насчитано</source>
        <translation>Nothing was counted in this period</translation>
    </message>
    <message>
        <location line="-65"/>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Принято</source>
        <translation>Received</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отправлено</source>
        <translation>Sent</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>По дням этот месяц не записан: в нём Kestrova ещё не вела учёт по дням. Здесь его итог целиком, из статистики месяца.</source>
        <translation>This month has no days recorded: Kestrova did not keep figures by day then. Here is its whole total, from the month&apos;s statistics.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Показывать по часам:</source>
        <translation>Show per hour:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>◀ Предыдущий день</source>
        <translation>◀ Previous day</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Следующий день ▶</source>
        <translation>Next day ▶</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Итоги дня</source>
        <translation>Day totals</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Весь период</source>
        <translation>Whole period</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>сейчас</source>
        <comment>the legend of the hour now</comment>
        <translation>now</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>За этот день ничего не насчитано</source>
        <translation>Nothing was counted on this day</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Сутки по часам: часы в сумме дают итог дня.</source>
        <translation>The day by the hour: the hours add up to the day&apos;s total.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>За этот день ничего не записано.</source>
        <translation>Nothing was recorded on this day.</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>принято</source>
        <translation>received</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>отправлено</source>
        <translation>sent</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Наведите указатель на столбец, чтобы увидеть цифры часа.</source>
        <translation>Point at a bar to see that hour&apos;s figures.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Наведите указатель на столбец, чтобы увидеть цифры дня.</source>
        <translation>Point at a bar to see the figures of its day.</translation>
    </message>
    <message>
        <location filename="../src/history/gui/history.h" line="+29"/>
        <source>История расходов</source>
        <translation>Spending history</translation>
    </message>
    <message>
        <location filename="../src/history/gui/history_controller.cpp" line="+137"/>
        <location line="+16"/>
        <source>Не удалось прочитать историю расходов: %1</source>
        <translation>Could not read the spending history: %1</translation>
    </message>
    <message>
        <location filename="../src/history/gui/history_texts.cpp" line="+22"/>
        <source>января</source>
        <comment>a month after a day</comment>
        <translation>January</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>февраля</source>
        <comment>a month after a day</comment>
        <translation>February</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>марта</source>
        <comment>a month after a day</comment>
        <translation>March</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>апреля</source>
        <comment>a month after a day</comment>
        <translation>April</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>мая</source>
        <comment>a month after a day</comment>
        <translation>May</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>июня</source>
        <comment>a month after a day</comment>
        <translation>June</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>июля</source>
        <comment>a month after a day</comment>
        <translation>July</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>августа</source>
        <comment>a month after a day</comment>
        <translation>August</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>сентября</source>
        <comment>a month after a day</comment>
        <translation>September</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>октября</source>
        <comment>a month after a day</comment>
        <translation>October</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ноября</source>
        <comment>a month after a day</comment>
        <translation>November</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>декабря</source>
        <comment>a month after a day</comment>
        <translation>December</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Январь</source>
        <comment>a month before its year</comment>
        <translation>January</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Февраль</source>
        <comment>a month before its year</comment>
        <translation>February</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Март</source>
        <comment>a month before its year</comment>
        <translation>March</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Апрель</source>
        <comment>a month before its year</comment>
        <translation>April</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Май</source>
        <comment>a month before its year</comment>
        <translation>May</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Июнь</source>
        <comment>a month before its year</comment>
        <translation>June</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Июль</source>
        <comment>a month before its year</comment>
        <translation>July</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Август</source>
        <comment>a month before its year</comment>
        <translation>August</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сентябрь</source>
        <comment>a month before its year</comment>
        <translation>September</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Октябрь</source>
        <comment>a month before its year</comment>
        <translation>October</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ноябрь</source>
        <comment>a month before its year</comment>
        <translation>November</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Декабрь</source>
        <comment>a month before its year</comment>
        <translation>December</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вс</source>
        <comment>a weekday, short</comment>
        <translation>Sun</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пн</source>
        <comment>a weekday, short</comment>
        <translation>Mon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вт</source>
        <comment>a weekday, short</comment>
        <translation>Tue</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ср</source>
        <comment>a weekday, short</comment>
        <translation>Wed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Чт</source>
        <comment>a weekday, short</comment>
        <translation>Thu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пт</source>
        <comment>a weekday, short</comment>
        <translation>Fri</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сб</source>
        <comment>a weekday, short</comment>
        <translation>Sat</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 %2</source>
        <comment>the day, the month</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 %2</source>
        <comment>the day and month, the year</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>%1: день ещё не наступил</source>
        <translation>%1: this day has not come yet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (сегодня): время %2, принято %3, отправлено %4, %5</source>
        <translation>%1 (today): time %2, received %3, sent %4, %5</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+23"/>
        <source>%1: время %2, принято %3, отправлено %4, %5</source>
        <translation>%1: time %2, received %3, sent %4, %5</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1: час ещё не наступил</source>
        <translation>%1: this hour has not come yet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (сейчас): время %2, принято %3, отправлено %4, %5</source>
        <translation>%1 (now): time %2, received %3, sent %4, %5</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Период ещё не начался.</source>
        <translation>The period has not begun yet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>За этот период ничего не записано: Kestrova тогда не вела учёт.</source>
        <translation>Nothing was recorded in this period: Kestrova was not counting then.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Период завершён: прогноз равен его итогу.</source>
        <translation>The period has ended: the projection is its total.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Прогноз = потрачено ÷ прошло дней × дней в периоде = %1 ÷ %2 × %3 = %4</source>
        <translation>Projection = spent ÷ days gone × days in the period = %1 ÷ %2 × %3 = %4</translation>
    </message>
    <message>
        <location filename="../src/history/gui/history.cpp" line="-241"/>
        <source>В т. ч. в бесплатные часы:</source>
        <translation>Of it in free hours:</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>бесплатные часы</source>
        <translation>free hours</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>%1, в счёт трафика по тарифу — %2</source>
        <translation>%1; counted against the allowance: %2</translation>
    </message>
    <message>
        <location filename="../src/history/gui/history_texts.cpp" line="-34"/>
        <source>; в бесплатные часы %1</source>
        <translation>; in free hours %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source> (бесплатный час)</source>
        <translation> (free hour)</translation>
    </message>
</context>
<context>
    <name>Ledger</name>
    <message>
        <location filename="../src/ledger/day_ledger.cpp" line="+98"/>
        <source>Не удаётся перевести журнал расходов в новый вид: </source>
        <translation>Cannot bring the spending ledger into its new form: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Файл оставлен как есть и читается по-прежнему.</source>
        <translation>The file is left as it is and is still read.</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>Не удаётся записать журнал расходов %1: %2.</source>
        <translation>Cannot write the spending ledger %1: %2.</translation>
    </message>
    <message>
        <location line="+60"/>
        <source> Расходы хранятся в памяти и будут записаны, когда это станет возможно.</source>
        <translation> The spending is kept in memory and will be written when that becomes possible.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Не удаётся записать журнал расходов.</source>
        <translation>Cannot write the spending ledger.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>
Не записано в журнал расходов (строки можно дописать в файлы журнала вручную):
</source>
        <translation>
Not written to the spending ledger (the lines can be added to the ledger files by hand):
</translation>
    </message>
    <message>
        <location filename="../src/ledger/ledger_file.cpp" line="+141"/>
        <source>Не удаётся прочитать журнал расходов %1: %2. Расходы из него не учтены.</source>
        <translation>Cannot read the spending ledger %1: %2. Its spending is not counted.</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>В журнале расходов %1 есть строки с неверными числами (%2): они пропущены и в расходах не учтены.</source>
        <translation>The spending ledger %1 has lines with invalid numbers (%2): they are skipped and not counted.</translation>
    </message>
    <message>
        <location filename="../src/ledger/period_report.cpp" line="+76"/>
        <source>День: %1
Время: %2
Получено: %3
Отправлено: %4
Стоимость: %5
</source>
        <translation>Day: %1
Time: %2
Received: %3
Sent: %4
Cost: %5
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>За этот день ничего не записано.</source>
        <translation>Nothing was recorded on this day.</translation>
    </message>
</context>
<context>
    <name>Links</name>
    <message>
        <location filename="../src/meter/metered_link.cpp" line="+29"/>
        <source>выбрано вручную, учитывается</source>
        <translation>chosen by hand, counted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>коммутируемое (PPP), учитывается</source>
        <translation>dial-up (PPP), counted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>мобильный модем, учитывается</source>
        <translation>mobile modem, counted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>лимитное в NetworkManager, учитывается</source>
        <translation>metered in NetworkManager, counted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>безлимитное в NetworkManager, не учитывается</source>
        <translation>not metered in NetworkManager, not counted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>VPN или туннель, не учитывается</source>
        <translation>VPN or tunnel, not counted</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>не PPP и не лимитное, не учитывается</source>
        <translation>neither PPP nor metered, not counted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>выбрано другое, не учитывается</source>
        <translation>another one chosen, not counted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>локальная петля, не учитывается</source>
        <translation>loopback, not counted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>не учитывается</source>
        <translation>not counted</translation>
    </message>
</context>
<context>
    <name>LogViewer</name>
    <message>
        <location filename="../src/windows/gui/viewer.cpp" line="+134"/>
        <source>Файл больше %1 МБ (%2 МБ): показан его конец.
</source>
        <translation>The file is over %1 MB (%2 MB): its end is shown.
</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Не удалось прочитать файл: %1</source>
        <translation>Could not read the file: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Недостаточно памяти, чтобы показать файл.</source>
        <translation>Not enough memory to show the file.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Просмотр статистики</source>
        <translation>Statistics viewer</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пе&amp;чать...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Выре&amp;зать</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Вставить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Выделить &amp;Всё</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Произошла ошибка открытия файла! Возможно, файл используется. Повторите попытку.</source>
        <translation>The file could not be opened! It may be in use. Please try again.</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Произошла ошибка при печати файла! Проверьте правильность подключения принтера и его настройки.</source>
        <translation>The file could not be printed! Check that the printer is connected and set up.</translation>
    </message>
    <message>
        <location filename="../src/windows/gui/viewer.h" line="+26"/>
        <source>Просмотр отчёта соединений</source>
        <translation>Connection log</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/shell/main_controller.cpp" line="+129"/>
        <source>Таблица расценок была изменена. Желаете выйти и потерять несохранённые данные?</source>
        <translation>The rate table has changed. Exit and lose the unsaved changes?</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>Вы действительно хотите обнулить текущую статистику?</source>
        <translation>Do you really want to reset the current statistics to zero?</translation>
    </message>
    <message>
        <location filename="../src/shell/main_form_menus.cpp" line="+64"/>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+52"/>
        <location line="+53"/>
        <source>Открыть таблицу</source>
        <translation>Open table</translation>
    </message>
    <message>
        <location line="-103"/>
        <location line="+52"/>
        <location line="+53"/>
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+82"/>
        <source>История расходов…</source>
        <translation>Spending history…</translation>
    </message>
    <message>
        <location line="-80"/>
        <location line="+142"/>
        <source>Экспорт статистики</source>
        <translation>Export statistics</translation>
    </message>
    <message>
        <location line="-139"/>
        <location line="+80"/>
        <location line="+21"/>
        <location line="+42"/>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="-140"/>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+28"/>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="-26"/>
        <location line="+28"/>
        <source>Редактировать</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="-26"/>
        <location line="+28"/>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Очистить таблицу</source>
        <translation>Clear table</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+58"/>
        <location line="+21"/>
        <location line="+42"/>
        <source>Настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="-120"/>
        <source>Основные настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/shell/main_form_pages.cpp" line="+339"/>
        <source>Сбросить статистику</source>
        <translation>Reset statistics</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+77"/>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="-75"/>
        <source>Зайти на сайт</source>
        <translation>Visit the web site</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+115"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="-102"/>
        <source>Очистить список</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Настроить модем</source>
        <translation>Modem settings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Отобразить сетевые подключения</source>
        <translation>Show network connections</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Показать главное окно</source>
        <translation>Show main window</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Плавающее окошко</source>
        <translation>Floating window</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+34"/>
        <source>Показать/спрятать подсказку</source>
        <translation>Show/hide floating window</translation>
    </message>
    <message>
        <location filename="../src/shell/main_form_pages.cpp" line="-235"/>
        <source>Расценки</source>
        <translation>Rates</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kestrova Время</source>
        <translation>Kestrova Time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kestrova трафик</source>
        <translation>Kestrova Traffic</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Соединения</source>
        <translation>Connections</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пинг</source>
        <translation>Ping</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время начала</source>
        <translation>Start time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время окончания</source>
        <translation>End time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стоимость</source>
        <translation>Price</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>День недели</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Время и стоимость</source>
        <translation>Time and cost</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+90"/>
        <source>Стоимость:</source>
        <translation>Cost:</translation>
    </message>
    <message>
        <location line="-89"/>
        <location line="+90"/>
        <source>Стоимость сеанса:</source>
        <translation>Session cost:</translation>
    </message>
    <message>
        <location line="-87"/>
        <source>Общее время:</source>
        <translation>Total time:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Последний сеанс:</source>
        <translation>Last session:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Остаток на счёте не задан</source>
        <translation>No account balance set</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Остаток на счёте...</source>
        <translation>Account balance...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Пополнение счёта или остаток по данным оператора</source>
        <translation>A top-up, or the balance your operator tells you</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Трафик по оператору...</source>
        <translation>Operator’s count...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Израсходованный трафик по данным оператора</source>
        <translation>The data used as the operator counts it</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Последний сеанс</source>
        <translation>Last session</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Общая статистика</source>
        <translation>Totals</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>0 Байт/с</source>
        <translation>0 bytes/s</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <location line="+13"/>
        <location line="+1"/>
        <source>0 Байт</source>
        <translation>0 bytes</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>IP адрес:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Скорость:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+15"/>
        <source>Принято:</source>
        <translation>Received:</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+15"/>
        <source>Отправлено:</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Статус</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Разовать</source>
        <translation>Hang up</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Адрес сайта/IP:</source>
        <translation>Host/IP:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Проверить</source>
        <translation>Ping</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Запустить</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>Meter</name>
    <message>
        <location filename="../src/meter/meter.cpp" line="+96"/>
        <source>Расценка № %1 (%2 - %3, %4) не может быть прочитана и пропускается.</source>
        <translation>Rate no. %1 (%2 - %3, %4) cannot be read and is skipped.</translation>
    </message>
    <message>
        <location line="+298"/>
        <source>Не удаётся записать журнал соединений %1: %2.</source>
        <translation>Cannot write the connection log %1: %2.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Не удаётся сократить журнал соединений %1.</source>
        <translation>Cannot shorten the connection log %1.</translation>
    </message>
    <message>
        <location filename="../src/meter/meter_month.cpp" line="+46"/>
        <source>Не удаётся записать статистику в файл %1: %2.
Счётчик продолжает работать: показания хранятся в памяти и будут записаны, как только на диске освободится место.</source>
        <translation>Cannot write the statistics to the file %1: %2.
The meter goes on: the figures are kept in memory and will be written as soon as the disk has room.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Не удаётся записать статистику в файл %1: %2.
Счётчик продолжает работать: показания хранятся в памяти и будут записаны, как только запись станет возможна.</source>
        <translation>Cannot write the statistics to the file %1: %2.
The meter goes on: the figures are kept in memory and will be written as soon as writing becomes possible.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Значение Cost в файле %1 не является числом: &quot;%2&quot;. Используется 0.</source>
        <translation>The value Cost in the file %1 is not a number: &quot;%2&quot;. Using 0.</translation>
    </message>
    <message>
        <location filename="../src/meter/meter_view.cpp" line="+48"/>
        <source>Текущая стоимость мегабайта: %1</source>
        <translation>Current price of a megabyte: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Текущая стоимость минуты: %1</source>
        <translation>Current price of a minute: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Сеанс:</source>
        <translation>Session:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <source>Стоимость: %1</source>
        <translation>Cost: %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <location line="+4"/>
        <source>Время: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <location line="+4"/>
        <source>Принято: %1</source>
        <translation>Received: %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Общая:</source>
        <translation>Total:</translation>
    </message>
</context>
<context>
    <name>Months</name>
    <message>
        <location filename="../src/export/stats_report.cpp" line="-190"/>
        <source>Январь</source>
        <translation>January</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Февраль</source>
        <translation>February</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Март</source>
        <translation>March</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Апрель</source>
        <translation>April</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Май</source>
        <translation>May</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Июнь</source>
        <translation>June</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Июль</source>
        <translation>July</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Август</source>
        <translation>August</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сентябрь</source>
        <translation>September</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Октябрь</source>
        <translation>October</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ноябрь</source>
        <translation>November</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Декабрь</source>
        <translation>December</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <location filename="../src/settings/gui/options.cpp" line="+42"/>
        <location filename="../src/settings/gui/options_pages.cpp" line="+200"/>
        <source>Основная настройка</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/settings/gui/options_pages.cpp" line="+40"/>
        <source>Плавающее окошко</source>
        <translation>Floating window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузка</source>
        <translation>Start-up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Настройка счётчика</source>
        <translation>Meter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Трафик</source>
        <translation>Traffic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отображение статистики</source>
        <translation>Statistics display</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ведение логов работы</source>
        <translation>Connection log</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Бюджет</source>
        <translation>Budget</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Применить</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <location line="+109"/>
        <location filename="../src/settings/gui/options_pages.cpp" line="-176"/>
        <source>Автоматически</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Без денежной единицы</source>
        <translation>No money unit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Местная валюта - %1</source>
        <translation>Local currency - %1</translation>
    </message>
    <message>
        <location filename="../src/settings/gui/options_controller.cpp" line="+158"/>
        <source>
Не сохранены настройки, начиная с %1.</source>
        <translation>
The settings from %1 on were not saved.</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+9"/>
        <source>Выбор цвета</source>
        <translation>Choose a colour</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Выбор параметров шрифта</source>
        <translation>Choose a font</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Сохранить файл как...</source>
        <translation>Save file as...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отчёты соединений (*.log)</source>
        <translation>Connection logs (*.log)</translation>
    </message>
    <message>
        <location filename="../src/settings/gui/options_pages.cpp" line="-37"/>
        <source>Визуальные настройки</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сохранять текущую позицию таблиц</source>
        <translation>Remember the current page</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Минимизовать в трей</source>
        <translation>Minimise to the tray</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Отображать иконку в трее</source>
        <translation>Show an icon in the tray</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Еденица измерения</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>минута</source>
        <translation>minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>мегабайт</source>
        <translation>megabyte</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Денежный формат</source>
        <translation>Money format</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Рубль - р</source>
        <translation>Rouble - р</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Доллар - $</source>
        <translation>Dollar - $</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Евро - €</source>
        <translation>Euro - €</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Единица - едн.</source>
        <translation>Unit - едн.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>У.Е. - у.е.</source>
        <translation>Conventional unit - у.е.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Сменится при следующем запуске.</source>
        <translation>Takes effect at the next start.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The language changes the next time the program starts.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Интерфейс:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Время и деньги считаются, пока в системе есть учитываемое соединение. «Автоматически» — коммутируемые (PPP) соединения, мобильные модемы и соединения, которые NetworkManager считает лимитными; VPN, сеть или Wi-Fi без этой отметки не считаются. Выбранный интерфейс учитывается один.</source>
        <translation>Time and money are counted while the system has a counted connection. “Automatic”: dial-up (PPP) connections, mobile modems and connections NetworkManager calls metered; a VPN, or a network or Wi-Fi without that mark, is not counted. A chosen interface is counted alone.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>числа каждого месяца</source>
        <translation>of each month</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Основные настройки</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Не взымать плату при соединении менее</source>
        <translation>No charge for connections shorter than</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>секунд(ы).</source>
        <translation>seconds.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Снимать плату за каждую неполную минуту</source>
        <translation>Charge every started minute</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Тип трафика для подсчёта стоимости:</source>
        <translation>Traffic that is charged:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Входящий</source>
        <translation>Received</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Исходящий</source>
        <translation>Sent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Оба типа</source>
        <translation>Both</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Параметры шрифта</source>
        <translation>Font</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Цвет окошка</source>
        <translation>Window colour</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Цвет шрифта</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Прозрачность (только X11)</source>
        <translation>Transparency (X11 only)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Уровень непрозрачности:</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Тип подсказки</source>
        <translation>Kind of hint</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Всплывающяя подсказка</source>
        <translation>Tooltip</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Фигурная подсказка</source>
        <translation>Balloon</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Отчёты работы:</source>
        <translation>Logs:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Вести отчёты соединений с сетью</source>
        <translation>Keep a log of the connections</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Просмотреть отчёт</source>
        <translation>View the log</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Место хранения:</source>
        <translation>File:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Контроль размера отчёта</source>
        <translation>Log size</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Контролировать размер файла с отчётом</source>
        <translation>Limit the size of the log file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Максимальный размер</source>
        <translation>Largest size</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Кб (килобайт).</source>
        <translation>KB (kilobytes).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Автозагрузка</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Загружать программу при входе в систему</source>
        <translation>Start the program at login</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Параметры запуска</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Запускать прогрумму свёрнутой</source>
        <translation>Start the program minimised</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Сворачивать через</source>
        <translation>Minimise after</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>милисекунд.</source>
        <translation>milliseconds.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Бюджет на расчётный период</source>
        <translation>Budget for the billing period</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+4"/>
        <location line="+26"/>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Сумма:</source>
        <translation>Money:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Трафик по тарифу, МБ:</source>
        <translation>Data allowance, MB:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Предупреждать при, %:</source>
        <translation>Warn at, %:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Остаток трафика переносить, %:</source>
        <translation>Carry over unused data, %:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Разрывать соединение при 100 %</source>
        <translation>Hang up at 100 %</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сообщать, когда израсходовано то, что можно сегодня</source>
        <translation>Tell me when what is left for today is used up</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Каждое предупреждение приходит один раз за период. Пороги — проценты через «;». Разрыв — при 100 % бюджета, трафика или денег на счёте; остаток на счёте задаётся на странице «Kestrova Время». Перенос — доля трафика, оставшегося к концу периода, в следующий период.</source>
        <translation>Each warning comes once a period. Thresholds are percentages separated by “;”. The hang-up comes at 100&#xa0;% of the budget, the allowance or the money on the account; the account balance is set on the page “Kestrova Time”. Carry-over is the share of the allowance left at a period’s end added to the next period.</translation>
    </message>
    <message>
        <location filename="../src/settings/options_settings.cpp" line="+113"/>
        <source>Бюджет &quot;%1&quot; — не сумма. Введите число, например 500,00, или оставьте поле пустым.</source>
        <translation>The budget &quot;%1&quot; is not an amount. Enter a number, for example 500.00, or leave the field empty.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Пороги &quot;%1&quot; не поняты. Введите проценты через точку с запятой, например 80;100.</source>
        <translation>The thresholds &quot;%1&quot; are not understood. Enter percentages separated by semicolons, for example 80;100.</translation>
    </message>
    <message>
        <location filename="../src/settings/gui/options_pages.cpp" line="-249"/>
        <source>Расчётный период</source>
        <translation>Billing period</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>с</source>
        <comment>from day N of each month</comment>
        <translation>from day</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>каждые</source>
        <comment>every N days from a date</comment>
        <translation>every</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>дней с даты</source>
        <translation>days from</translation>
    </message>
    <message>
        <location filename="../src/settings/options_settings.cpp" line="-20"/>
        <source>Расчётный период в %1 дн. невозможен: введите число дней от 1 до 366.</source>
        <translation>A billing period of %1 days cannot be: enter a number of days from 1 to 366.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Дата начала расчётного периода &quot;%1&quot; — не дата. Выберите дату в календаре.</source>
        <translation>The billing period&apos;s first day &quot;%1&quot; is not a date. Choose a date in the calendar.</translation>
    </message>
    <message>
        <location filename="../src/settings/gui/options_pages.cpp" line="+210"/>
        <source>Бесплатные часы:</source>
        <translation>Free hours:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Трафик в эти часы не идёт в счёт трафика по тарифу; стоимость — по тарифам. День, как в тарифах, и целые часы, окна через «;», например: «Все дни 0:00-6:00; Выходные дни 0:00-24:00».</source>
        <translation>Traffic in these hours does not count against the allowance; its cost follows the rates. A day as in the rates and whole hours, windows separated by “;”, for example: “Every day 0:00-6:00; Weekend 0:00-24:00”.</translation>
    </message>
    <message>
        <location filename="../src/settings/gui/options.cpp" line="-190"/>
        <source>Публикация</source>
        <translation>Publishing</translation>
    </message>
    <message>
        <location filename="../src/settings/gui/options_publish_page.cpp" line="+18"/>
        <source>Брокер MQTT (Home Assistant)</source>
        <translation>MQTT broker (Home Assistant)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>не публиковать</source>
        <translation>do not publish</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>системные</source>
        <translation>the system&apos;s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Шифровать (TLS)</source>
        <translation>Encrypt (TLS)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Сервер:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пользователь:</source>
        <translation>User:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пароль:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сертификаты (CA):</source>
        <translation>Certificates (CA):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Начало тем:</source>
        <translation>Topic prefix:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Цифры расчётного периода уходят брокеру с настройками для Home Assistant, когда меняются. Пустой сервер — не публиковать. Пароль хранится в Config.ini как есть.</source>
        <translation>The billing period&apos;s figures go to the broker, with Home Assistant&apos;s settings, whenever they change. An empty server: nothing is published. The password is kept in Config.ini as typed.</translation>
    </message>
    <message>
        <location filename="../src/settings/mqtt_options.cpp" line="+38"/>
        <source>Порт &quot;%1&quot; — не номер порта. Введите число от 1 до 65535 или оставьте поле пустым (1883, с TLS 8883).</source>
        <translation>The port &quot;%1&quot; is not a port number. Type a number from 1 to 65535, or leave the field empty (1883; 8883 with TLS).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Укажите начало тем MQTT, например kestrova: без него публиковать некуда.</source>
        <translation>Give the MQTT topic prefix, such as kestrova: without it there is nowhere to publish.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Начало тем &quot;%1&quot; содержит &quot;+&quot; или &quot;#&quot;: в MQTT это знаки подписки, в имени темы их быть не может.</source>
        <translation>The topic prefix &quot;%1&quot; holds &quot;+&quot; or &quot;#&quot;: in MQTT these are for subscribing, and a topic&apos;s name cannot hold them.</translation>
    </message>
</context>
<context>
    <name>Period</name>
    <message>
        <location filename="../src/ledger/period_rule.cpp" line="+53"/>
        <source>Значение PeriodDays в файле %1 — не число дней от 1 до 366: &quot;%2&quot;. Расчётный период — с %3-го числа каждого месяца.</source>
        <translation>The value PeriodDays in the file %1 is not a number of days from 1 to 366: &quot;%2&quot;. The billing period runs from day %3 of each month.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Значение PeriodFrom в файле %1 — не дата вида ГГГГ-ММ-ДД: &quot;%2&quot;. Расчётный период — с %3-го числа каждого месяца.</source>
        <translation>The value PeriodFrom in the file %1 is not a date of the form YYYY-MM-DD: &quot;%2&quot;. The billing period runs from day %3 of each month.</translation>
    </message>
</context>
<context>
    <name>Ping</name>
    <message>
        <location filename="../src/nettools/ping_series.cpp" line="+10"/>
        <source>Обмен пакетами с %1:</source>
        <translation>Pinging %1:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Минимальное = %1мсек, Максимальное = %2мсек, Среднее = %3мсек.</source>
        <translation>Minimum = %1ms, Maximum = %2ms, Average = %3ms.</translation>
    </message>
    <message>
        <location filename="../src/nettools/ping_series.h" line="+64"/>
        <source>Превышел интервал ожидания для запроса.</source>
        <translation>Request timed out.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Не удалось соединится с сервером!</source>
        <translation>Could not reach the server!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пакетов послано - 4</source>
        <translation>Packets sent - 4</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Приблизительное время приёма-передачи (мсек):</source>
        <translation>Approximate round trip times (ms):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>В процессе получения пинга возникли ошибки.</source>
        <translation>Errors occurred while pinging.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <location filename="../src/shell/main.cpp" line="+153"/>
        <location line="+88"/>
        <source>Ошибка!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <location line="-87"/>
        <source>Не удалось создать папку для настроек и статистики:
%1</source>
        <translation>Could not create the folder for the settings and statistics:
%1</translation>
    </message>
</context>
<context>
    <name>Publish</name>
    <message>
        <location filename="../src/platform/mosquitto_link.cpp" line="+76"/>
        <location line="+4"/>
        <location line="+40"/>
        <location line="+7"/>
        <source>Брокер MQTT </source>
        <translation>The MQTT broker </translation>
    </message>
    <message>
        <location line="-46"/>
        <source> не принял соединение: </source>
        <translation> did not accept the connection: </translation>
    </message>
    <message>
        <location line="+48"/>
        <source> недоступен, публикация возобновится сама: </source>
        <translation> cannot be reached; publishing will resume by itself: </translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Не удаётся начать публикацию MQTT: не хватает памяти.</source>
        <translation>Cannot start publishing over MQTT: out of memory.</translation>
    </message>
    <message>
        <location filename="../src/publish/bar_text.cpp" line="+78"/>
        <source>Осталось денег: </source>
        <translation>Money left: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Осталось трафика: </source>
        <translation>Data left: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Израсходовано: </source>
        <translation>Used: </translation>
    </message>
    <message>
        <location filename="../src/platform/mosquitto_link.cpp" line="-85"/>
        <source> отклонил имя пользователя или пароль. Проверьте их в настройках, на странице «Публикация».</source>
        <translation> refused the user name or password. Check them in the options, on the page “Publishing”.</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>: защищённое соединение не установлено — сертификат брокера не прошёл проверку или брокер не говорит по TLS. Проверьте «Сертификаты (CA)» и порт на странице «Публикация» настроек.</source>
        <translation>: no secure connection: the broker&apos;s certificate did not pass the check, or the broker does not speak TLS. Check “Certificates (CA)” and the port on the options page “Publishing”.</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Не удаётся включить TLS для MQTT: файл сертификатов </source>
        <translation>Cannot turn TLS on for MQTT: the certificate file </translation>
    </message>
    <message>
        <location line="+2"/>
        <source> не читается. Укажите другой на странице «Публикация» настроек.</source>
        <translation> cannot be read. Give another on the options page “Publishing”.</translation>
    </message>
</context>
<context>
    <name>Rates</name>
    <message>
        <location filename="../src/rates/gui/rate_table_files.cpp" line="+16"/>
        <source>Файл расценок (*.kvtl)</source>
        <translation>Rate file (*.kvtl)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Открыть файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ошибка доступа к файлу%1!</source>
        <translation>Cannot access the file %1!</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Строка %1 файла %2 не читается как UTF-8 и пропущена.</source>
        <translation>Line %1 of the file %2 is not readable as UTF-8 and is skipped.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Строки %1 файла %2 не читаются как UTF-8 и пропущены.</source>
        <translation>Lines %1 of the file %2 are not readable as UTF-8 and are skipped.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Несовместимый тип файла!</source>
        <translation>Incompatible file type!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Таблица не была изменена. Сохранить её?</source>
        <translation>The table has not been changed. Save it?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сохранить файл</source>
        <translation>Save file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Файл %1 существует. Заменить его?</source>
        <translation>The file %1 exists. Replace it?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Не удаётся произвести запись. Возможно носитель защищён от записи.</source>
        <translation>Cannot write. The medium may be write-protected.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Данные успешно записаны в файл.</source>
        <translation>The data was written to the file.</translation>
    </message>
    <message>
        <location filename="../src/rates/rate_editing.cpp" line="+61"/>
        <source>&apos;%1&apos; не является числом.</source>
        <translation>&apos;%1&apos; is not a number.</translation>
    </message>
    <message>
        <location filename="../src/rates/rate_editing.h" line="+16"/>
        <source>Добавить расценку...</source>
        <translation>Add a rate...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Редактировать расценку.</source>
        <translation>Edit the rate.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время окончания:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стоимость:</source>
        <translation>Price:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>День:</source>
        <translation>Day:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Введённое время начала некорректно!</source>
        <translation>The start time entered is invalid!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Введённое время окончания некорректно!</source>
        <translation>The end time entered is invalid!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Вы не ввели стоимость одной минуты/мегабайта.</source>
        <translation>You did not enter the price of one minute/megabyte.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Выберите элемент для редактирования!</source>
        <translation>Select an item to edit!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Выберите элемент для удаления!</source>
        <translation>Select an item to delete!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Удалить выбранный элемент из списка?</source>
        <translation>Delete the selected item from the list?</translation>
    </message>
    <message>
        <location filename="../src/rates/rate_table.h" line="+24"/>
        <source>Понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Будние дни</source>
        <translation>Weekdays</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Выходные дни</source>
        <translation>Weekend</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Все дни</source>
        <translation>Every day</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <location filename="../src/ledger/period_report.cpp" line="-39"/>
        <source>Прогноз за период: %1</source>
        <translation>Projected for the period: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/publish/bar_text.cpp" line="-10"/>
        <source>Период: %1 - %2
Время: %3
Получено: %4
Отправлено: %5
Стоимость: %6
</source>
        <translation>Period: %1 - %2
Time: %3
Received: %4
Sent: %5
Cost: %6
</translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>В среднем за день: %1 (%2 из %n дн.)
</source>
        <translation>
            <numerusform>Per day on average: %1 (%2 of %n day)
</numerusform>
            <numerusform>Per day on average: %1 (%2 of %n days)
</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Период ещё не начался.
</source>
        <translation>The period has not begun yet.
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>За этот период ничего не записано.
</source>
        <translation>Nothing was recorded in this period.
</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>В т. ч. в бесплатные часы: %1 (не в счёт трафика по тарифу)
</source>
        <translation>Of it in free hours: %1 (not counted against the allowance)
</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>  (бесплатный час)</source>
        <translation>  (free hour)</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <location filename="../src/base/settings.cpp" line="+175"/>
        <source>Значение %1 в файле %2 не равно 0 или 1: &quot;%3&quot;.</source>
        <translation>The value %1 in the file %2 is neither 0 nor 1: &quot;%3&quot;.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Значение %1 в файле %2 не является целым числом: &quot;%3&quot;. Используется %4.</source>
        <translation>The value %1 in the file %2 is not a whole number: &quot;%3&quot;. Using %4.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Значение %1 в файле %2 длиннее %3 байт: используется его начало.</source>
        <translation>The value %1 in the file %2 is longer than %3 bytes: its beginning is used.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <location filename="../src/shell/single_instance.h" line="+29"/>
        <source>Ошибка запуска приложения!.</source>
        <translation>The program could not start!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка поиска стандартного обработчика сообщений приложения.</source>
        <translation>The program could not find the message handler of its running copy.</translation>
    </message>
</context>
<context>
    <name>Size</name>
    <message>
        <location filename="../src/export/stats_report.cpp" line="+26"/>
        <location filename="../src/meter/value_format.cpp" line="+16"/>
        <source>Байт</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/meter/value_format.cpp" line="+8"/>
        <source>КБ</source>
        <translation>KB</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/meter/value_format.cpp" line="-2"/>
        <source>МБ</source>
        <translation>MB</translation>
    </message>
    <message>
        <location filename="../src/meter/meter_view.cpp" line="-28"/>
        <source>%1/c</source>
        <comment>bytes a second</comment>
        <translation>%1/s</translation>
    </message>
    <message>
        <location filename="../src/meter/meter_view.h" line="+26"/>
        <source>0 Байт/с</source>
        <translation>0 B/s</translation>
    </message>
    <message>
        <location filename="../src/meter/value_format.cpp" line="-3"/>
        <source>ГБ</source>
        <translation>GB</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>0 Байт</source>
        <translation>0 B</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <location filename="../src/nettools/gui/dial_up_controller.cpp" line="+168"/>
        <source>Список соединений недоступен.</source>
        <translation>The list of connections is not available.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Платное соединение не найдено.</source>
        <translation>No paid connection found.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Соединение %1 не найдено в списке соединений.</source>
        <translation>The connection %1 is not in the list of connections.</translation>
    </message>
    <message>
        <location filename="../src/nettools/gui/shell_command_controller.cpp" line="+50"/>
        <source>Не найдена программа, чтобы открыть справку:
%1</source>
        <translation>No program found to open the help:
%1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Не найден браузер, чтобы открыть сайт:
%1</source>
        <translation>No browser found to open the site:
%1</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Не найдена программа настройки модема. Установите nm-connection-editor или настройки сети своего рабочего стола.</source>
        <translation>No modem settings program found. Install nm-connection-editor or your desktop&apos;s network settings.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Не найдена программа настройки сетевых подключений. Установите nm-connection-editor или настройки сети своего рабочего стола.</source>
        <translation>No network connection settings program found. Install nm-connection-editor or your desktop&apos;s network settings.</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <location filename="../src/notification/gui/tray_controller.cpp" line="+28"/>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
</context>
</TS>
